#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// A transform's world position, rotation and scale, gathered in one walk up the hierarchy.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();

    static WorldPose Of(const Transform& transform);
    Vector3 TransformPoint(const Vector3& local) const;
    bool SamePlacement(const WorldPose& other) const {
        return position == other.position && rotation == other.rotation;
    }
    bool operator==(const WorldPose&) const = default;
};

}  // namespace engine
