/*
 * Turns a box, plane or indexed mesh into world-space triangles for the bake. Each shape is first
 * built in local space, then CollectTriangles transforms it and corrects the winding. Winding
 * matters throughout, because it decides which side of a face counts as up. Both constructors also
 * make sure a current runtime has its NavMeshSystem.
 */
#include "engine/navigation/NavMeshSource.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSystem.h"

namespace engine {
namespace {

// Sources may be constructed with no runtime current; then nothing is started.
void StartSystem() {
    if (Runtime::HasCurrent()) Runtime::Current().GetOrAddSystem<NavMeshSystem>();
}

// Two triangles for the quad a-b-c-d, wound so that they face `outward`.
void AddQuad(std::vector<Vector3>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector3& outward) {
    // Swapping b and d walks the same outline backwards, which flips both triangles without
    // changing the quad.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f) std::swap(b, d);
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

NavMeshSource::NavMeshSource() {
    StartSystem();
}

// Cloning bypasses the default constructor, so the copy has to start the system as well.
NavMeshSource::NavMeshSource(const NavMeshSource& other)
    : Cloneable(other),
      shape(other.shape),
      center(other.center),
      size(other.size),
      vertices(other.vertices),
      indices(other.indices),
      area(other.area) {
    StartSystem();
}

// Appends to out without clearing it. A mesh with invalid indices is logged and adds nothing.
void NavMeshSource::CollectTriangles(std::vector<Vector3>& out) const {
    std::vector<Vector3> local;
    switch (shape) {
        case NavMeshSourceShape::Box:
            CollectBox(local);
            break;
        case NavMeshSourceShape::Plane:
            CollectPlane(local);
            break;
        case NavMeshSourceShape::Triangles:
            if (!CollectMesh(local)) return;
            break;
    }
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // A mirroring scale turns every face inside out; swapping two corners turns it back.
    const bool mirrored = m.determinant() < 0.0f;
    for (size_t i = 0; i + 2 < local.size(); i += 3) {
        const Vector3 a = m.MultiplyPoint3x4(local[i]);
        const Vector3 b = m.MultiplyPoint3x4(local[i + 1]);
        const Vector3 c = m.MultiplyPoint3x4(local[i + 2]);
        if (mirrored) {
            out.insert(out.end(), {a, c, b});
        } else {
            out.insert(out.end(), {a, b, c});
        }
    }
}

// Builds the six faces, two per axis, for 12 triangles in all. u and v are the two other axes: for
// axis 0 they are 1 and 2.
void NavMeshSource::CollectBox(std::vector<Vector3>& local) const {
    const Vector3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) {
        return center + Vector3(sx * h.x, sy * h.y, sz * h.z);
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n;
            n[axis] = side;
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            Vector3 p[4];
            const float su[4] = {-1, 1, 1, -1};
            const float sv[4] = {-1, -1, 1, 1};
            // The corners go round in the same u/v order on both sides, so opposite faces start
            // with the same winding and AddQuad turns the one that faces inward.
            for (int k = 0; k < 4; ++k) {
                Vector3 s;
                s[axis] = side;
                s[u] = su[k];
                s[v] = sv[k];
                p[k] = corner(s.x, s.y, s.z);
            }
            AddQuad(local, p[0], p[1], p[2], p[3], n);
        }
    }
}

// Only size.x and size.z count. For a 2 by 2 plane the listed order has a cross product with y =
// -4, facing down, so AddQuad reverses it.
void NavMeshSource::CollectPlane(std::vector<Vector3>& local) const {
    const float hx = size.x * 0.5f;
    const float hz = size.z * 0.5f;
    AddQuad(local, center + Vector3(-hx, 0, -hz), center + Vector3(hx, 0, -hz), center + Vector3(hx, 0, hz),
            center + Vector3(-hx, 0, hz), Vector3::up());
}

// Every index is checked before the first vertex is added, so a bad mesh never contributes part of
// its triangles. An empty index list is valid and yields none.
bool NavMeshSource::CollectMesh(std::vector<Vector3>& local) const {
    const int count = static_cast<int>(vertices.size());
    if (indices.size() % 3 != 0) {
        Log::Error("Navigation source [{0}] has {1} indices, not a multiple of 3\n", gameObject()->name(),
                   indices.size());
        return false;
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || indices[i] >= count) {
            Log::Error("Navigation source [{0}] index {1} is {2}, outside 0..{3}\n", gameObject()->name(), i,
                       indices[i], count - 1);
            return false;
        }
    }
    for (int index : indices) local.push_back(vertices[static_cast<size_t>(index)]);
    return true;
}

}  // namespace engine
