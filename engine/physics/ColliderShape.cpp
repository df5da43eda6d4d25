/*
 * Builds and owns the collision shape of one collider, as a box, sphere, capsule or triangle mesh.
 * The three simple kinds ask Reuses first, so building with unchanged measures keeps the same
 * shape object and allocates nothing. A mesh shape refers to mesh_, which refers to vertices_ and
 * indices_ without copying them, so those arrays must stay unchanged while the shape lives.
 */
#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/BulletMath.h"

namespace engine {
namespace {

// The library rounds box edges by its margin inside the box; thin boxes need a thinner margin.
constexpr float BOX_MARGIN = 0.04f;

}  // namespace

ColliderShape::ColliderShape() = default;
ColliderShape::~ColliderShape() = default;

void ColliderShape::Clear() {
    kind_ = Kind::None;
    shape_.reset();
    mesh_.reset();
    vertices_.clear();
    indices_.clear();
}

// On false the old shape is gone and the new kind and measures are recorded, so the caller must
// create the shape. shape_ is tested too, because measures_ keeps its value through Clear.
bool ColliderShape::Reuses(Kind kind, const Vector3& measures) {
    if (shape_ && kind_ == kind && measures_ == measures) return true;
    Clear();
    kind_ = kind;
    measures_ = measures;
    return false;
}

void ColliderShape::BuildBox(const Vector3& size) {
    Vector3 half = Vector3(Mathf::Abs(size.x), Mathf::Abs(size.y), Mathf::Abs(size.z)) * 0.5f;
    if (Reuses(Kind::Box, half)) return;
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // A box 0.02 thick has a half size of 0.01 and gets margin 0.005; a unit box gets the full
    // 0.04.
    box->setMargin(std::min(BOX_MARGIN, 0.5f * std::min({half.x, half.y, half.z})));
    shape_ = std::move(box);
}

void ColliderShape::BuildSphere(float radius) {
    const float r = Mathf::Max(0.0f, radius);
    if (Reuses(Kind::Sphere, Vector3(r, 0.0f, 0.0f))) return;
    shape_ = std::make_unique<btSphereShape>(r);
}

void ColliderShape::BuildCapsule(float radius, float height) {
    const float r = Mathf::Max(0.0f, radius);
    // The library wants the distance between the cap centres: height 2 with radius 0.5 gives 1,
    // and a height below two radii gives 0, a sphere.
    const float length = Mathf::Max(0.0f, height - 2.0f * r);
    if (Reuses(Kind::Capsule, Vector3(r, length, 0.0f))) return;
    shape_ = std::make_unique<btCapsuleShape>(r, length);
}

void ColliderShape::BuildMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                              const Vector3& scale) {
    // Meshes are static level geometry, rarely toggled: built anew each time.
    Clear();
    if (indices.size() < 3 || vertices.empty()) return;
    kind_ = Kind::Mesh;
    vertices_.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        Vector3 s = Vector3::Scale(v, scale);
        vertices_.insert(vertices_.end(), {s.x, s.y, s.z});
    }
    // An incomplete last triangle is dropped: 8 indices keep 6.
    indices_.assign(indices.begin(), indices.begin() + static_cast<long>(indices.size() / 3 * 3));
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), vertices_.data(), static_cast<int>(3 * sizeof(float)));
    shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

}  // namespace engine
