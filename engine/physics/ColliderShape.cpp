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
    shape_.reset();
    mesh_.reset();
    vertices_.clear();
    indices_.clear();
}

void ColliderShape::BuildBox(const Vector3& size) {
    Clear();
    Vector3 half = Vector3(Mathf::Abs(size.x), Mathf::Abs(size.y), Mathf::Abs(size.z)) * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    box->setMargin(std::min(BOX_MARGIN, 0.5f * std::min({half.x, half.y, half.z})));
    shape_ = std::move(box);
}

void ColliderShape::BuildSphere(float radius) {
    Clear();
    shape_ = std::make_unique<btSphereShape>(Mathf::Max(0.0f, radius));
}

void ColliderShape::BuildCapsule(float radius, float height) {
    Clear();
    float r = Mathf::Max(0.0f, radius);
    shape_ = std::make_unique<btCapsuleShape>(r, Mathf::Max(0.0f, height - 2.0f * r));
}

void ColliderShape::BuildMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                              const Vector3& scale) {
    Clear();
    if (indices.size() < 3 || vertices.empty()) return;
    vertices_.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        Vector3 s = Vector3::Scale(v, scale);
        vertices_.insert(vertices_.end(), {s.x, s.y, s.z});
    }
    indices_.assign(indices.begin(), indices.begin() + static_cast<long>(indices.size() / 3 * 3));
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), vertices_.data(), static_cast<int>(3 * sizeof(float)));
    shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

}  // namespace engine
