/*
 * Checks and stores the triangles of a mesh collider, then hands them to the shape builder
 * whenever a scaled shape is asked for.
 */
#include "engine/physics/MeshCollider.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    const int vertexCount = static_cast<int>(vertices.size());
    if (indices.size() % 3 != 0) {
        Log::Error(
            "MeshCollider [{0}]: {1} indices is not a whole number of triangles; the last {2} are dropped\n",
            name(), indices.size(), indices.size() % 3);
        // Rounds down to whole triangles, 8 indices to 6, so that the loop below can read three at
        // a time without passing the end.
        indices.resize(indices.size() / 3 * 3);
    }
    std::vector<int> kept;
    kept.reserve(indices.size());
    for (size_t t = 0; t < indices.size(); t += 3) {
        bool valid = true;
        // All three corners are looked at even after a bad one, so each wrong index gets its own
        // error.
        for (size_t k = t; k < t + 3; ++k) {
            if (indices[k] < 0 || indices[k] >= vertexCount) {
                Log::Error(
                    "MeshCollider [{0}]: index {1} at position {2} is outside 0..{3}; triangle dropped\n",
                    name(), indices[k], k, vertexCount - 1);
                valid = false;
            }
        }
        if (valid)
            kept.insert(kept.end(), indices.begin() + static_cast<long>(t),
                        indices.begin() + static_cast<long>(t + 3));
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    // Comes after both lists are stored, because BuildShape reads them.
    ShapeChanged();
}

void MeshCollider::SetMesh(const Mesh& mesh) {
    SetTriangles(mesh.vertices, mesh.triangles);
}

void MeshCollider::BuildShape(ColliderShape& shape, const Vector3& scale) const {
    shape.BuildMesh(vertices_, indices_, scale);
}

}  // namespace engine
