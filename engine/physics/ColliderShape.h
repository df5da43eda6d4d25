#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace engine {

// The physics library's shape of one collider, already scaled, with the triangle data a mesh shape
// points into. Empty until one of the builders ran (a mesh without triangles stays empty). A primitive built
// again with the same measures keeps its library shape, so re-enabling a collider allocates nothing.
class ColliderShape {
public:
    ColliderShape();
    ~ColliderShape();
    ColliderShape(const ColliderShape&) = delete;
    ColliderShape& operator=(const ColliderShape&) = delete;

    void BuildBox(const Vector3& size);
    void BuildSphere(float radius);
    // A capsule along Y; height is the whole length, both caps included.
    void BuildCapsule(float radius, float height);
    // Triangles as index triples into vertices, each vertex scaled by scale.
    void BuildMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                   const Vector3& scale);
    void Clear();

    btCollisionShape* shape() const { return shape_.get(); }
    bool empty() const { return shape_ == nullptr; }

private:
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    // True when the shape already is this primitive with these measures; otherwise clears it for a new one.
    bool Reuses(Kind kind, const Vector3& measures);

    Kind kind_ = Kind::None;
    Vector3 measures_;  // the primitive's: half extents, or radius (and length) in x (and y)
    // Declared so that the shape goes before the triangle data it points into.
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace engine
