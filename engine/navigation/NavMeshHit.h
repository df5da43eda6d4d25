#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// The nearest point of the navigation mesh found by NavMesh::SamplePosition.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;  // the area bit of the polygon found
    bool hit = false;
};

}  // namespace engine
