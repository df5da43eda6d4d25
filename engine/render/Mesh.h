#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

// Triangle geometry. Meshes are shared assets, not scene objects: filters hold them through std::shared_ptr.
// A front face lists its corners so that Cross(b - a, c - a) points out of the surface.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    // The one shared instance of each built-in shape (built on first use, never changed).
    static std::shared_ptr<const Mesh> GetPrimitive(PrimitiveType type);

    std::string name = "Mesh";
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty, or one per vertex
    std::vector<Vector2> uv;       // empty, or one per vertex
    std::vector<Color> colors;     // empty, or one per vertex
    std::vector<int> triangles;    // three vertex indices per triangle

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Area-weighted face normals averaged at each vertex.
    void RecalculateNormals();
    void Clear();

private:
    Bounds bounds_;
};

}  // namespace engine
