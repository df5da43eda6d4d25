/*
 * Measures how long a racer stays near one spot, restarting the count whenever it leaves the spot
 * or is not free to run.
 */
#include "content/match/SimStuckWatch.h"

#include <algorithm>
#include <cmath>

#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void SimStuckWatch::Reset() { *this = SimStuckWatch(); }

void SimStuckWatch::Observe(const PlayerCharacter& chara, float dt) {
    using State = PlayerCharacter::CharaState;
    const bool free = !chara.isDead && chara.state != State::KnockedDown && chara.state != State::BeingTransported &&
                      chara.state != State::Celebrating;
    Observe(chara.GetWorldPos(), free, dt);
}

void SimStuckWatch::Observe(const engine::Vector3& position, bool free, float dt) {
    // Height is ignored, and the anchor stays put during a stretch, so slow drift past RADIUS
    // still ends it.
    const bool away = anchored_ && std::hypot(position.x - anchor_.x, position.z - anchor_.z) > RADIUS;
    if (!free || !anchored_ || away) {
        anchor_ = position;
        anchored_ = free;
        seconds_ = 0.0f;
        return;
    }
    seconds_ += dt;
    longest_ = std::max(longest_, seconds_);
}

}  // namespace Stackfall
