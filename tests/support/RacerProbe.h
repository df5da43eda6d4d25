#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

namespace stackfall_test {

// A racer's physics work in one step: the ground cast, the brick pick-up query, then its velocity, which
// turns it on a circle.
class RacerProbe : public engine::Cloneable<RacerProbe, engine::Behaviour> {
public:
    static constexpr int PICKABLE_LAYER = 8;
    static constexpr float SPEED = 5.0f;
    static constexpr float TURN_PER_STEP = 0.02f * 0.6f;

    void FixedUpdate() override;

    float angle = 0.0f;
    engine::RaycastHit hit;
    std::array<engine::Collider*, 64> bricks{};
    int found = 0;
};

}  // namespace stackfall_test
