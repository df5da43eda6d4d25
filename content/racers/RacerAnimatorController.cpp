/*
 * Builds the racers' state machine on the first request and hands the same read-only instance to
 * every caller after that. The order of the build matters: the states must exist before the
 * transitions, because transitions find both of their ends by name and store them as indices. The
 * small helpers at the top give each kind of clip and transition its shared settings, so the
 * tables below list only what differs. Conditions name parameters by string, so a name has to be
 * spelled the same here and where it is written.
 */
#include "content/racers/RacerAnimatorController.h"

#include <string>

#include "engine/animation/AnimationClip.h"

namespace Stackfall {
namespace {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorControllerLayer;
using engine::AnimatorStateTransition;
using Type = engine::AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;
using RAC = RacerAnimatorController;

std::shared_ptr<const AnimationClip> Clip(const char* name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// The two events sit half a cycle apart, at 0.25 and 0.75, so the steps stay evenly spaced across
// the loop's seam as well.
std::shared_ptr<const AnimationClip> RunClip(const char* name) {
    auto clip = std::make_shared<AnimationClip>(name, RAC::RUN_CYCLE, true);
    clip->AddEvent(RAC::LEFT_FOOT_DOWN, RAC::FOOTSTEP_LEFT);
    clip->AddEvent(RAC::RIGHT_FOOT_DOWN, RAC::FOOTSTEP_RIGHT);
    return clip;
}

// The name must already have been added to the layer, as Link uses the result as an index without
// checking it.
int State(const AnimatorControllerLayer& layer, const char* name) {
    return layer.FindState(name);
}

// Hands back the transition it was given, so that callers can chain conditions onto it.
AnimatorStateTransition& Fade(AnimatorStateTransition& t) {
    t.duration = RAC::FADE;
    return t;
}

// A transition from `from` to `to` that cross-fades.
AnimatorStateTransition& Link(AnimatorControllerLayer& layer, const char* from, const char* to) {
    return Fade(layer.states[static_cast<size_t>(State(layer, from))].AddTransition(State(layer, to)));
}

// Taken from whatever plays, except from the destination itself.
AnimatorStateTransition& FromAny(AnimatorControllerLayer& layer, const char* to) {
    AnimatorStateTransition& t = Fade(layer.AddAnyStateTransition(State(layer, to)));
    // "sliding" is a bool that stays true for the whole slide; without this the transported state
    // would be entered again and again while it plays.
    t.canTransitionToSelf = false;
    return t;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> RacerAnimatorController::Get() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together.
    static const std::shared_ptr<const engine::AnimatorController> controller = Build();
    return controller;
}

std::shared_ptr<engine::AnimatorController> RacerAnimatorController::Build() {
    auto controller = std::make_shared<engine::AnimatorController>("Racer");
    AddParameters(*controller);
    AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
    AddStates(layer);
    AddTransitions(layer);
    return controller;
}

void RacerAnimatorController::AddParameters(engine::AnimatorController& controller) {
    // A trigger is used up by the transition that takes it, while a bool holds until it is written
    // again. That is why "carrying" and "sliding" are bools: their transitions also test for the
    // value being false.
    controller.AddParameter("grounded", Type::Bool).defaultBool = true;
    controller.AddParameter("knocked-down", Type::Trigger);
    controller.AddParameter("speed", Type::Float);
    controller.AddParameter("vert-vel", Type::Float);
    controller.AddParameter("jump-phase", Type::Float);
    controller.AddParameter("carrying", Type::Bool);
    controller.AddParameter("start-running", Type::Trigger);
    controller.AddParameter("level-complete-win", Type::Trigger);
    controller.AddParameter("level-complete-loss", Type::Trigger);
    controller.AddParameter("gameplay-start", Type::Trigger);
    controller.AddParameter("jumping", Type::Trigger);
    controller.AddParameter("sliding", Type::Bool);
}

void RacerAnimatorController::AddStates(AnimatorControllerLayer& layer) {
    layer.defaultState = layer.AddState(IDLE, Clip("Idle", 2.0f, true), TAG_NORMAL);
    for (const char* run : {RUN, RUN_CARRYING}) {
        // This compares pointers, not text. It works because the loop holds copies of the very
        // same constants.
        const int state = layer.AddState(run, RunClip(run == RUN ? "Run" : "RunCarrying"), TAG_NORMAL);
        // Playback scales with the parameter: at "speed" 2 the 0.6 second cycle takes 0.3 seconds,
        // and the footstep events come twice as often.
        layer.states[static_cast<size_t>(state)].speedParameter = "speed";
    }
    layer.AddState(KNOCKED_DOWN, Clip("KnockedDown", 1.4f, false), TAG_FALLING);
    layer.AddState(GET_UP, Clip("GetUp", 0.6f, false), TAG_FALLING);
    layer.AddState(CELEBRATE, Clip("Celebrate", 0.8f, true), TAG_CELEBRATION);
    layer.AddState(LOSE, Clip("Lose", 2.4f, true), TAG_CELEBRATION);
    layer.AddState(JUMP, Clip("Jump", 1.0f, false), TAG_NORMAL);
    layer.AddState(TRANSPORTED, Clip("Transported", 1.0f, true), TAG_NORMAL);
}

// Any-state transitions are tried first, in this order: a reset beats everything, a knock-down beats the
// scripted motions. "start-running" leads every upright state back to idle, so that a trigger left over
// from a reset is used up at once instead of cutting a later jump short.
void RacerAnimatorController::AddTransitions(AnimatorControllerLayer& layer) {
    // Added directly rather than through FromAny, so the reset takes neither the FADE duration nor
    // the ban on re-entering its own state.
    AnimatorStateTransition& reset = layer.AddAnyStateTransition(State(layer, IDLE));
    reset.AddCondition(Mode::If, 0.0f, "gameplay-start");
    FromAny(layer, KNOCKED_DOWN).AddCondition(Mode::If, 0.0f, "knocked-down");
    FromAny(layer, CELEBRATE).AddCondition(Mode::If, 0.0f, "level-complete-win");
    FromAny(layer, LOSE).AddCondition(Mode::If, 0.0f, "level-complete-loss");
    FromAny(layer, JUMP).AddCondition(Mode::If, 0.0f, "jumping");
    FromAny(layer, TRANSPORTED).AddCondition(Mode::If, 0.0f, "sliding");

    // The falling states and the transported state are left out on purpose: they end by their own
    // exit time or by "sliding" turning false, and a start must not cut them short.
    for (const char* state : {IDLE, RUN, RUN_CARRYING, CELEBRATE, LOSE, JUMP}) {
        Link(layer, state, IDLE).AddCondition(Mode::If, 0.0f, "start-running");
    }
    Link(layer, TRANSPORTED, IDLE).AddCondition(Mode::IfNot, 0.0f, "sliding");

    // The two ways out of idle exclude each other through "carrying". At exactly 0.1 neither
    // Greater nor Less holds, so a racer at the threshold keeps the state it is in.
    Link(layer, IDLE, RUN)
        .AddCondition(Mode::Greater, RUN_THRESHOLD, "speed")
        .AddCondition(Mode::IfNot, 0.0f, "carrying");
    Link(layer, IDLE, RUN_CARRYING)
        .AddCondition(Mode::Greater, RUN_THRESHOLD, "speed")
        .AddCondition(Mode::If, 0.0f, "carrying");
    Link(layer, RUN, IDLE).AddCondition(Mode::Less, RUN_THRESHOLD, "speed");
    Link(layer, RUN, RUN_CARRYING).AddCondition(Mode::If, 0.0f, "carrying");
    Link(layer, RUN_CARRYING, IDLE).AddCondition(Mode::Less, RUN_THRESHOLD, "speed");
    Link(layer, RUN_CARRYING, RUN).AddCondition(Mode::IfNot, 0.0f, "carrying");

    // The fall plays out, then the racer gets up; only then is it upright ("normal") again.
    Link(layer, KNOCKED_DOWN, GET_UP).hasExitTime = true;
    Link(layer, GET_UP, IDLE).hasExitTime = true;
}

}  // namespace Stackfall
