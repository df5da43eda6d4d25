#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

// Static triangle geometry in the object's space: index triples into the vertices. It never moves with a
// rigid body; moving its transform moves it like any static collider.
class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Triangles with an index outside the vertices are dropped with an error naming the object.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
    // Takes the mesh's vertices and triangles (a copy: later changes to the mesh are not seen).
    void SetMesh(const Mesh& mesh);

    void BuildShape(ColliderShape& shape, const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return Vector3::zero(); }
    bool canMoveWithRigidbody() const override { return false; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
