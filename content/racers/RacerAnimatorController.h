#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"

namespace Stackfall {

// The racers' animation controller, built in code: the parameters the racer writes every physics step, one
// base layer of upright, falling and celebration states tagged as the racer reads them, and clips that carry
// only a length, looping and the footstep events (RacerPose moves the joints). "speed" drives the run
// states, so a run cycle covers the same ground at any running speed.
class RacerAnimatorController {
public:
    // State names, as RacerPose and the tests find them.
    static constexpr const char* IDLE = "idle";
    static constexpr const char* RUN = "run";
    static constexpr const char* RUN_CARRYING = "run carrying";
    static constexpr const char* KNOCKED_DOWN = "knocked down";
    static constexpr const char* GET_UP = "get up";
    static constexpr const char* CELEBRATE = "celebrate";
    static constexpr const char* LOSE = "lose";
    static constexpr const char* JUMP = "jump";
    static constexpr const char* TRANSPORTED = "transported";

    static constexpr const char* TAG_NORMAL = "normal";
    static constexpr const char* TAG_FALLING = "falling";
    static constexpr const char* TAG_CELEBRATION = "celebration";

    static constexpr const char* FOOTSTEP_LEFT = "OnAnimFootstepLeft";
    static constexpr const char* FOOTSTEP_RIGHT = "OnAnimFootstepRight";
    // Where each foot lands in a run cycle; RacerPose swings the legs to match.
    static constexpr float LEFT_FOOT_DOWN = 0.25f;
    static constexpr float RIGHT_FOOT_DOWN = 0.75f;

    // Seconds of one run cycle at "speed" 1, and the speed below which a racer stands.
    static constexpr float RUN_CYCLE = 0.6f;
    static constexpr float RUN_THRESHOLD = 0.1f;
    // Seconds of every cross-fade between states.
    static constexpr float FADE = 0.12f;

    // Built once and shared by every racer.
    static std::shared_ptr<const engine::AnimatorController> Get();

private:
    static std::shared_ptr<engine::AnimatorController> Build();
    static void AddParameters(engine::AnimatorController& controller);
    static void AddStates(engine::AnimatorControllerLayer& layer);
    static void AddTransitions(engine::AnimatorControllerLayer& layer);
};

}  // namespace Stackfall
