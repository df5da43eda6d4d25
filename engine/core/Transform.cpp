/*
 * Stores a position, rotation and scale relative to the parent and works out world values on
 * demand by walking up the game object hierarchy. World setters convert into the parent's space
 * before storing, so nothing has to be updated in the children when a parent moves. Reads
 * therefore cost more the deeper the object sits. Changing the parent goes through the game
 * object, which owns the hierarchy, and ends with a refresh of activation.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

Vector3 Divide(const Vector3& a, const Vector3& b) {
    // An axis scaled to zero has no inverse, so it gives 0 in place of infinity or NaN.
    auto safe = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return Vector3(safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z));
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parentObject();
    return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    Transform* p = parent();
    Assign(localPosition_, p ? p->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    Transform* p = parent();
    // Undoes the parent's world rotation, so that parent times local gives the rotation asked for.
    Assign(localRotation_, p ? Quaternion::Inverse(p->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

uint64_t Transform::hierarchyStamp() const {
    // Moving an ancestor changes this world pose but not this stamp, so the newest stamp on the
    // way up is what tells a caller that something changed.
    uint64_t newest = stamp_;
    for (const GameObject* up = gameObject()->parentObject(); up; up = up->parentObject()) {
        newest = std::max(newest, up->transform()->stamp_);
    }
    return newest;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplied axis by axis without regard to rotation, so it is only approximate when a rotated
    // object sits under an unevenly scaled parent.
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return worldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        Assign(localRotation_, localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // A target at the object's own position gives no direction, and the rotation stays as it was.
    if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (target == self->parentObject()) return;
    // A parent inside this object's own subtree would close a loop, and the upward walks would
    // never end.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("Cannot parent [{0}] under its own descendant [{1}]\n", self->name(), target->name());
        return;
    }
    // The world pose has to be read before the move, since it is computed through the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    self->Reparent(target);
    // The world pose now depends on other ancestors even if the local values stay the same.
    Touch();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 2 under a parent of world scale 4 becomes a local scale of 0.5.
        Assign(localScale_, newParent ? Divide(worldScale, newParent->lossyScale()) : worldScale);
    }
    // Left until last, so callbacks it causes see the final parent and pose.
    self->RefreshActivation();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as a child of itself; SetParent tests that case
    // separately as well.
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::childCount() const {
    return gameObject()->childObjectCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* child = gameObject()->childObject(index);
    return child ? child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Takes one name per pass: "a/b" looks for a among the children, then for b among the children
    // of a. An empty path returns this transform, and a missing name ends the loop with null.
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < current->childCount(); ++i) {
            Transform* child = current->GetChild(i);
            // Among siblings of the same name the first one wins, and no other is tried if the
            // rest of the path fails beneath it.
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    return gameObject()->siblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    gameObject()->SetSiblingIndex(-1);
}

void Transform::CopyPoseFrom(const Transform& other) {
    // Local values are copied, so the world poses match only if the parents' do.
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    Touch();
}

}  // namespace engine
