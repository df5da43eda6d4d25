/*
 * Builds the shared primitive shapes on first request and derives bounds and normals from the
 * vertex and index lists. Those lists are public and nothing here watches them, so after an edit
 * the bounds and normals stay as they were until the matching Recalculate method is called.
 */
#include "engine/render/Mesh.h"

#include <array>

#include "engine/render/PrimitiveMeshBuilder.h"

namespace engine {

std::shared_ptr<const Mesh> Mesh::GetPrimitive(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, 6> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = std::make_shared<const Mesh>(PrimitiveMeshBuilder::Build(type));
    return slot;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Left unnormalised on purpose: its length is twice the triangle's area, which is what
        // gives larger faces more weight in the sum.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds_ = Bounds();
}

}  // namespace engine
