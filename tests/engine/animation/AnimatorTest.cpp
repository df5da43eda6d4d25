/*
 * Plays a small four-state controller through an Animator and checks transitions, clip events,
 * overrides, layers, copying and error reports. Tests set parameters, advance time and read the
 * state info, while a recorder on the same object collects the events. A step lasts 1/60 s, which
 * the step counts rely on. Tests that need another graph change a fresh controller first and only
 * then hand it to the animator.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Time.h"
#include "support/AllocationCounter.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using Mode = engine::AnimatorConditionMode;
using Type = engine::AnimatorControllerParameterType;

// Records the animation events it receives, in order.
class EventRecorder : public engine::Cloneable<EventRecorder, engine::Behaviour>,
                      public engine::AnimationEventReceiver {
public:
    // The table is built once, on the first call, and links the event names used in clips to the
    // handlers. A handler may take the event or nothing, and a new one has to be listed here to
    // receive events.
    const engine::AnimationEventTable& animationEvents() const override {
        static const auto table = engine::AnimationEventTable()
                                      .On("OnFootLeft", &EventRecorder::OnFootLeft)
                                      .On("OnFootRight", &EventRecorder::OnFootRight)
                                      .On("OnShout", &EventRecorder::OnShout);
        return table;
    }
    void OnFootLeft() { Record("L"); }
    void OnFootRight() { Record("R"); }
    void OnShout(const engine::AnimationEvent& e) { Record(e.stringParameter); }
    // Stores the event before running the hook, so an event whose hook disables the animator still
    // counts as heard.
    void Record(const std::string& what) {
        heard.push_back(what);
        if (onEvent) onEvent();
    }
    std::vector<std::string> heard;
    std::function<void()> onEvent;
};

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// idle <-> run on "speed", any state -> fall on "knocked-down", fall -> getup -> idle by exit time.
std::shared_ptr<AnimatorController> RacerController() {
    auto c = std::make_shared<AnimatorController>("racer");
    c->AddParameter("speed", Type::Float);
    c->AddParameter("knocked-down", Type::Trigger);
    c->AddParameter("carrying", Type::Bool);
    c->AddParameter("level", Type::Int);
    auto run = Clip("run", 0.8f, true);
    // Event times are fractions of the clip: 0.25 and 0.75 of 0.8 s are 0.2 s and 0.6 s.
    run->AddEvent(0.25f, "OnFootLeft");
    run->AddEvent(0.75f, "OnFootRight");
    engine::AnimatorControllerLayer& base = c->AddLayer("Base");
    // The order of these calls fixes the state indexes: idle 0, run 1, fall 2, getup 3. Later
    // tests use the bare numbers, as in states[0] or AddTransition(2), so a state inserted in
    // front would break them.
    const int idle = base.AddState("idle", Clip("idle", 1, true), "normal");
    const int running = base.AddState("run", run, "normal");
    const int fall = base.AddState("fall", Clip("fall", 0.5f, false), "falling");
    const int getup = base.AddState("getup", Clip("getup", 0.5f, false), "falling");
    base.states[running].speedParameter = "speed";
    base.states[idle].AddTransition(running).AddCondition(Mode::Greater, 0.1f, "speed");
    base.states[running].AddTransition(idle).AddCondition(Mode::Less, 0.1f, "speed");
    // Without the ban on self-transitions, a trigger set during the fall would restart it; with
    // it, the trigger stays set until getup is reached.
    base.AddAnyStateTransition(fall).AddCondition(Mode::If, 0, "knocked-down").canTransitionToSelf = false;
    // No condition is needed where an exit time is set: the state is left when its clip has run
    // out, here after 0.5 s or 30 steps.
    base.states[fall].AddTransition(getup).hasExitTime = true;
    base.states[getup].AddTransition(idle).hasExitTime = true;
    return c;
}

class AnimatorTest : public stackfall_test::RuntimeFixture {
protected:
    void SetUp() override {
        engine::GameObject* go = Make("model");
        recorder = go->AddComponent<EventRecorder>();
        animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(RacerController());
    }
    bool Is(const char* state, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
    Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;
};

TEST_F(AnimatorTest, ParametersAndExitTimesDriveTheStates) {
    EXPECT_TRUE(Is("idle"));
    EXPECT_TRUE(Is("Base.idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("normal"));
    animator->SetFloat("speed", 1);
    Step();
    EXPECT_TRUE(Is("run"));
    animator->SetTrigger(Animator::StringToHash("knocked-down"));
    // Speed 0 opens run -> idle in the same step as the trigger opens any state -> fall. Reaching
    // fall shows that the any-state transition goes first.
    animator->SetFloat("speed", 0);
    Step();
    const engine::AnimatorStateInfo falling = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(falling.IsName("fall"));
    EXPECT_TRUE(falling.IsTag("falling"));
    EXPECT_FLOAT_EQ(falling.length, 0.5f);
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("knocked-down")));  // taken, so consumed
    // The step that enters fall leaves it at time 0, so 29 more give 29/60 s of a 0.5 s clip, or
    // 29/30. Two further steps pass the end.
    Step(29);
    EXPECT_TRUE(Is("fall"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 29.0f / 30, 1e-4f);
    Step(2);
    EXPECT_TRUE(Is("getup"));
    Step(31);
    EXPECT_TRUE(Is("idle"));
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionTakesIt) {
    animator->SetTrigger("knocked-down");
    Step();
    ASSERT_TRUE(Is("fall"));
    animator->SetTrigger("knocked-down");  // no way out of fall tests it, so it stays set
    // 30 steps play the fall out, getup follows, and the waiting trigger leads back to fall. The
    // small normalized time below tells this second fall from the first, which would be past 1.
    Step(32);
    EXPECT_TRUE(Is("fall"));  // out to getup, and from there straight down again
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("knocked-down")));
    Step(70);
    EXPECT_TRUE(Is("idle"));
    animator->SetTrigger("knocked-down");
    animator->ResetTrigger("knocked-down");
    Step();
    EXPECT_TRUE(Is("idle"));
}

// Events fire once each as playback passes them, scaled by the speed parameter and the animator's speed,
// on game time.
TEST_F(AnimatorTest, ClipEventsCallTheirReceiversAtTheirTimes) {
    // In 0.8 s the run covers speed parameter * animator speed cycles. That is 1 for the first
    // case, 2 for the second and 0.5 for the third, which passes the left foot at 0.25 but not the
    // right at 0.75. With time scale 0 nothing moves.
    struct Case {
        float speedParameter;
        float animatorSpeed;
        float timeScale;
        std::vector<std::string> heard;
    } cases[] = {
        {1, 1, 1, {"L", "R"}},
        {2, 1, 1, {"L", "R", "L", "R"}},
        {1, 0.5f, 1, {"L"}},
        {1, 1, 0, {}},
    };
    for (const Case& c : cases) {
        animator->Play("run");
        // Has to stay above 0.1, or the run would be left for idle in the middle of the count.
        animator->SetFloat("speed", c.speedParameter);
        animator->SetSpeed(c.animatorSpeed);
        engine::Time::SetTimeScale(c.timeScale);
        recorder->heard.clear();
        Step(48);  // 0.8 s: one cycle at speed 1
        EXPECT_EQ(recorder->heard, c.heard)
            << c.speedParameter << " " << c.animatorSpeed << " " << c.timeScale;
    }
}

TEST_F(AnimatorTest, PlaybackAllocatesNothing) {
    animator->SetFloat("speed", 1);
    animator->Advance(0.1f);
    animator->Advance(0.8f);  // a first footstep builds the receiver's table
    recorder->heard.reserve(1000);  // the recorder's own bookkeeping is not the animator's
    // Counting starts after the warm-up, so the table and the vector's storage are not included.
    stackfall_test::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) {
        animator->SetFloat("speed", i % 50 < 25 ? 1.0f : 0.0f);  // run and idle by turns, with footsteps
        // Iteration 60 falls in a running stretch (60 % 50 = 10), and the 40 iterations left cover
        // 2 s, enough to take fall and getup into the count.
        if (i == 60) animator->SetTrigger("knocked-down");
        animator->Advance(0.05f);
        animator->GetCurrentAnimatorStateInfo(0).IsTag("falling");
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GE(recorder->heard.size(), 4u);
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsReportedOnceAndAHandlerMayStopTheAnimator) {
    auto c = RacerController();
    // A loop of 0.1 s is 6 steps, so 12 steps play about two loops and OnNothing comes up again,
    // yet only one warning may be logged.
    auto idle = Clip("idle", 0.1f, true);
    idle->AddEvent(0.1f, "OnNothing");
    engine::AnimationEvent shout;
    shout.normalizedTime = 0.5f;
    shout.functionName = "OnShout";
    shout.stringParameter = "hey";
    idle->AddEvent(shout);
    idle->AddEvent(0.6f, "OnFootLeft");
    c->layers[0].states[0].motion = idle;
    animator->SetRuntimeAnimatorController(c);
    Step(12);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Animation event [idle.OnNothing] on [model] has no receiver"));
    EXPECT_EQ(recorder->heard.front(), "hey");
    recorder->heard.clear();
    // The hook stops the animator in the middle of event delivery. The shout at 0.05 s and the
    // left foot at 0.06 s are closer than one step of about 0.017 s, so both can fall due in one
    // frame.
    recorder->onEvent = [&] { animator->SetEnabled(false); };
    Step(12);
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"hey"});  // the left foot of that frame never came
}

TEST_F(AnimatorTest, AnOverrideControllerSwapsClipsButKeepsTheStateMachine) {
    auto base = RacerController();
    auto overrides = std::make_shared<engine::AnimatorOverrideController>(base);
    overrides->name = "heavy";
    auto heavyRun = Clip("heavy-run", 0.4f, true);
    heavyRun->AddEvent(0.5f, "OnFootRight");
    EXPECT_TRUE(overrides->SetOverride("run", heavyRun));
    EXPECT_FALSE(overrides->SetOverride("swim", heavyRun));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Override controller [heavy] has no clip [swim] to replace"));
    animator->SetRuntimeAnimatorController(overrides);
    animator->SetFloat("speed", 1);
    Step();
    ASSERT_TRUE(Is("run"));
    // The state is still called run while its length is already that of the heavy clip. The 48
    // steps below play two loops of 0.4 s, each with one right foot.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.4f);
    recorder->heard.clear();
    Step(48);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"R", "R"}));
    EXPECT_EQ(overrides->GetOverride("run"), heavyRun);
    EXPECT_TRUE(overrides->SetOverride("run", nullptr));
    EXPECT_EQ(overrides->GetOverride("run"), nullptr);
}

TEST_F(AnimatorTest, ACrossFadeKeepsTheSourceCurrentUntilItEnds) {
    auto c = RacerController();
    c->layers[0].states[0].transitions[0].duration = 0.25f;
    animator->SetRuntimeAnimatorController(c);
    animator->SetFloat("speed", 1);
    Step();
    EXPECT_TRUE(Is("idle"));
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("run"));
    // The fade lasts 0.25 s or 15 steps. Run already plays during it, so it stands near 0.25 / 0.8
    // = 0.3125 of its clip when it becomes current.
    Step(15);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(Is("run"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f / 0.8f, 0.01f);
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, 0);
}

// An exit time below 1 on a looping state comes round every loop; it is missed when the conditions fail as
// playback passes it, and taken the next time round.
TEST_F(AnimatorTest, AnExitTimeOfALoopingStateIsCheckedOncePerLoop) {
    auto c = RacerController();
    engine::AnimatorState& idle = c->layers[0].states[0];
    // State 2 is fall. Idle's first transition stays closed because speed is 0 here, so only this
    // one can leave idle.
    engine::AnimatorStateTransition& t = idle.AddTransition(2);
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    t.AddCondition(Mode::If, 0, "carrying");
    animator->SetRuntimeAnimatorController(c);
    Step(40);  // 0.67 of the first loop
    animator->SetBool("carrying", true);
    Step(20);  // to 1.0
    EXPECT_TRUE(Is("idle"));
    Step(31);  // past 1.5
    EXPECT_TRUE(Is("fall"));
}

TEST_F(AnimatorTest, DisablingStartsOverUnlessTheStateIsKept) {
    for (bool keep : {false, true}) {
        animator->keepAnimatorStateOnDisable = keep;
        animator->Rebind();
        animator->SetFloat("speed", 1);
        Step();
        ASSERT_TRUE(Is("run"));
        animator->SetEnabled(false);
        Step(5);
        animator->SetEnabled(true);
        // Read without a step in between, so the reset or the kept state has to be in force as
        // soon as the animator is enabled.
        EXPECT_EQ(Is("run"), keep) << keep;
        EXPECT_EQ(animator->GetFloat(Animator::StringToHash("speed")), keep ? 1.0f : 0.0f) << keep;
    }
}

TEST_F(AnimatorTest, ACopyKeepsItsControllerAndStartsInTheDefaultState) {
    // The source is moved off its defaults first; otherwise a copy that took over state and
    // parameters would look the same as one that starts afresh.
    animator->SetSpeed(2);
    animator->SetFloat("speed", 1);
    Step();
    engine::GameObject* copy = engine::Object::Instantiate(animator->gameObject());
    auto* other = copy->GetComponent<Animator>();
    EXPECT_EQ(other->runtimeAnimatorController(), animator->runtimeAnimatorController());
    EXPECT_FLOAT_EQ(other->speed(), 2);
    EXPECT_TRUE(other->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_EQ(other->GetFloat(Animator::StringToHash("speed")), 0.0f);
}

TEST_F(AnimatorTest, MisusesAreWarnedOncePerAnimator) {
    // Each misuse runs twice and must give one warning. The case that removes the controller has
    // to come last, as the earlier ones need it and the check after the loop reads the empty info
    // it leaves.
    struct Case {
        std::function<void()> misuse;
        const char* message;
    } cases[] = {
        {[&] { animator->SetFloat("jump-phase", 1); }, "Animator [model] has no parameter [jump-phase]"},
        {[&] { animator->SetBool("speed", true); }, "Animator [model]: parameter [speed] is of another type"},
        {[&] { animator->SetTrigger(Animator::StringToHash("nope")); },
         "Animator [model] has no parameter [#"},
        {[&] { animator->GetCurrentAnimatorStateInfo(3); }, "Animator [model] has no layer 3"},
        {[&] { animator->Play("swim"); }, "Animator [model] has no state [swim] to play"},
        {[&] { animator->SetRuntimeAnimatorController(nullptr), animator->SetFloat("speed", 1); },
         "Animator [model] has no controller"},
    };
    for (const Case& c : cases) {
        log.Clear();
        c.misuse();
        c.misuse();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.message;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.message)) << c.message;
    }
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag(""));  // an empty info without a controller
}

TEST_F(AnimatorTest, FaultyControllersAreReportedAndTheFaultyPartsLeftOut) {
    struct Case {
        std::function<void(AnimatorController&)> spoil;
        const char* message;
    } cases[] = {
        {[](AnimatorController& c) { c.layers[0].states[0].transitions[0].conditions[0].parameter = "spd"; },
         "A transition of state [Base.idle] of [racer] tests unknown parameter [spd]; it is left out"},
        {[](AnimatorController& c) { c.layers[0].states[0].transitions[0].conditions[0].mode = Mode::If; },
         "tests parameter [speed] in a way its type does not allow"},
        {[](AnimatorController& c) { c.layers[0].states[0].transitions[0].destinationState = 9; },
         "A transition of state [Base.idle] of [racer] leads to state 9 of 4; it is left out"},
        {[](AnimatorController& c) { c.layers[0].states[0].transitions[0].conditions.clear(); },
         "has neither conditions nor an exit time"},
        {[](AnimatorController& c) { c.AddParameter("speed", Type::Bool); }, "has parameter [speed] twice"},
        {[](AnimatorController& c) { c.layers[0].states[1].speedParameter = "carrying"; },
         "Speed parameter [carrying] of state [Base.run] of [racer] is not a float parameter"},
        {[](AnimatorController& c) { c.layers[0].states[0].motion = Clip("idle", 0, true); },
         "Clip [idle] of state [Base.idle] of [racer] has length 0; it plays as 1 s"},
        {[](AnimatorController& c) { c.layers[0].defaultState = 7; },
         "has default state 7 of 4; the first plays"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // A fresh controller per case keeps the faults from piling up. They are reported when the
        // controller is set, before any step.
        auto controller = RacerController();
        c.spoil(*controller);
        animator->SetRuntimeAnimatorController(controller);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.message;
        animator->SetFloat("speed", 1);
        Step(2);  // plays on regardless
        EXPECT_EQ(animator->layerCount(), 1);
    }
}

TEST_F(AnimatorTest, LayersPlaySideBySide) {
    auto c = RacerController();
    engine::AnimatorControllerLayer& upper = c->AddLayer("Upper");
    const int hold = upper.AddState("hold", Clip("hold", 1, true), "arms");
    const int free = upper.AddState("free", nullptr);
    // Hold is added first, so free is named as the default; reaching hold then shows that the
    // carrying transition was taken.
    upper.defaultState = free;
    upper.states[free].AddTransition(hold).AddCondition(Mode::If, 0, "carrying");
    upper.states[hold].AddTransition(free).AddCondition(Mode::IfNot, 0, "carrying");
    animator->SetRuntimeAnimatorController(c);
    animator->SetBool("carrying", true);
    animator->SetFloat("speed", 1);
    Step();
    EXPECT_TRUE(Is("run", 0));
    EXPECT_TRUE(Is("hold", 1));
    EXPECT_TRUE(Is("Upper.hold", 1));
    EXPECT_FALSE(Is("Base.hold", 1));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsTag("arms"));
    // Play finds free in the Upper layer without being told the layer. Carrying is still true and
    // would lead back to hold, so the state is read before another step.
    animator->Play("free");
    EXPECT_TRUE(Is("free", 1));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).length, 1);  // a state without a clip
}

}  // namespace
