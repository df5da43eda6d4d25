#include "engine/physics/WorldPose.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

WorldPose WorldPose::Of(const Transform& transform) {
    WorldPose pose{transform.localPosition(), transform.localRotation(), transform.localScale()};
    // Up the objects rather than the transforms: a root, the common case, costs no call at all.
    for (const GameObject* up = transform.gameObject()->parentObject(); up; up = up->parentObject()) {
        const Transform& p = *up->transform();
        pose.position = p.localPosition() + p.localRotation() * Vector3::Scale(p.localScale(), pose.position);
        pose.rotation = p.localRotation() * pose.rotation;
        pose.scale = Vector3::Scale(p.localScale(), pose.scale);
    }
    return pose;
}

Vector3 WorldPose::TransformPoint(const Vector3& local) const {
    return position + rotation * Vector3::Scale(scale, local);
}

}  // namespace engine
