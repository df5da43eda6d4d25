#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace Stackfall {

// The pooled bridge step: a plate a shade deeper than a brick of its colour, with a darker lip at its
// front, solid on the ground layer. Its tweeners sit on the "Visual" child, so growing the step in never
// undoes the scale the bridge gives the root; a lock overlay waits hidden above it.
class StepTemplate {
public:
    static constexpr const char* PATH = "Level/Step";
    // Width, height and depth at unit scale.
    static constexpr engine::Vector3 SIZE = {1.0f, 0.3f, 0.5f};

    static void Register();
    static engine::GameObject* Build();
};

}  // namespace Stackfall
