#pragma once

#include "engine/math/Vector3.h"

namespace Stackfall {

class PlayerCharacter;

// How long a racer stayed put while it could have run: a stretch begins where the racer stands and lasts
// while it stays within `radius` of that spot in plan view, alive, not knocked down, not transported and
// not celebrating. Anything else starts a new stretch. The longest stretch is what a balance run reports.
class SimStuckWatch {
public:
    static constexpr float RADIUS = 1.0f;

    void Reset();
    // One observation, `dt` seconds of match time after the last one.
    void Observe(const PlayerCharacter& chara, float dt);
    void Observe(const engine::Vector3& position, bool free, float dt);

    float current() const { return seconds_; }
    float longest() const { return longest_; }

private:
    engine::Vector3 anchor_;
    bool anchored_ = false;
    float seconds_ = 0.0f;
    float longest_ = 0.0f;
};

}  // namespace Stackfall
