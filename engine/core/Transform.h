#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Cloneable.h"
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Pose of a game object relative to its parent; the hierarchy itself lives in GameObject.
class Transform : public Cloneable<Transform, Component> {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { Assign(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { Assign(localRotation_, q); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { Assign(localScale_, s); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // Change stamps let a reader that copied a world pose (physics, most of all) skip objects that have
    // not moved. The clock rises by one on every change of a transform's local pose, its parent or its
    // object's layer, and the transform keeps the reading of its last change. Setting a value equal to the
    // current one is no change.
    static uint64_t changeClock() { return clock_; }
    uint64_t changeStamp() const { return stamp_; }
    // The newest stamp of this transform and its ancestors: when it is not after a clock reading taken with
    // a copy of the world pose and layer, the copy still holds.
    uint64_t hierarchyStamp() const;

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());

    Transform* parent() const;
    // Keeps the world pose when worldPositionStays, else keeps the local pose under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name; "a/b" walks down one name per level.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

protected:
    // A RectTransform takes over the pose of the plain transform it replaces.
    void CopyPoseFrom(const Transform& other);

private:
    template <class T>
    void Assign(T& field, const T& value) {
        // Written even when equal: a zero keeps the sign it was given.
        if (!(field == value)) Touch();
        field = value;
    }
    void Touch() { stamp_ = ++clock_; }

    static inline uint64_t clock_ = 0;
    uint64_t stamp_ = 0;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    friend class GameObject;
};

// The physics and the hierarchy walks ask for it all the time. Either header completes both classes by here.
inline Transform* GameObject::transform() const {
    return static_cast<Transform*>(components_.front().get());
}

}  // namespace engine
