/*
 * Drives the runtime one frame at a time and counts the callbacks that arrive. The first tests
 * cover timing: how frame time turns into fixed steps of 0.02 s, how the time scale acts on it,
 * and how long frames are cut. The next ones cover which behaviours are called and how a frame
 * ends when it throws. The rest load scenes through registered builder functions and check when
 * the built objects wake, and finally which runtime is current when two overlap.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Time;

class Counter : public engine::Cloneable<Counter, engine::Behaviour> {
public:
    void FixedUpdate() override {
        ++fixedSteps;
        // Read inside the fixed step, where deltaTime stands for the step's length and not for the
        // frame's.
        fixedDelta = Time::deltaTime();
    }
    void Update() override { ++updates; }
    int fixedSteps = 0;
    int updates = 0;
    float fixedDelta = 0;
};

class FrameLoopTest : public stackfall_test::RuntimeFixture {};

TEST_F(FrameLoopTest, FixedStepsComeFromTheAccumulatorAndCarryTheRest) {
    Counter* c = Make("c")->AddComponent<Counter>();
    // 0.05 holds two steps of 0.02 and leaves 0.01 in the accumulator.
    runtime->Frame(0.05f);
    EXPECT_EQ(c->fixedSteps, 2);
    EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f);
    EXPECT_NEAR(runtime->clock().accumulator, 0.01, 1e-6);
    runtime->Frame(0.01f);  // the carried 0.01 completes a third step
    EXPECT_EQ(c->fixedSteps, 3);
    EXPECT_EQ(c->updates, 2);
    EXPECT_EQ(Time::frameCount(), 2u);
}

TEST_F(FrameLoopTest, TimeScaleZeroStopsFixedStepsAndGameTimeButNotUnscaledTime) {
    Counter* c = Make("c")->AddComponent<Counter>();
    Time::SetTimeScale(0.0f);
    // Ten frames of 0.05 s: Update still runs in each, but the accumulator receives 0.05 * 0 and
    // no step comes due.
    Step(10, 0.05f);
    EXPECT_EQ(c->fixedSteps, 0);
    EXPECT_EQ(c->updates, 10);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5f, 1e-5f);
    Time::SetTimeScale(0.5f);
    // Half speed turns 0.08 into 0.04 of game time, which is two fixed steps.
    runtime->Frame(0.08f);
    EXPECT_EQ(c->fixedSteps, 2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.04f);
}

// Overrides only Update and counts what reaches it; the frame loop stops calling the empty ones.
class UpdateOnly : public engine::Cloneable<UpdateOnly, engine::Behaviour> {
public:
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void OnApplicationPause(bool) override { ++pauses; }
    int starts = 0;
    int updates = 0;
    int pauses = 0;
};

// Overrides no per-frame callback at all, so it can drop out of the frame loop entirely, yet Start
// and the pause broadcast must still reach it.
class StartOnly : public engine::Cloneable<StartOnly, engine::Behaviour> {
public:
    void Start() override { ++starts; }
    void OnApplicationPause(bool) override { ++pauses; }
    int starts = 0;
    int pauses = 0;
};

TEST_F(FrameLoopTest, BehavioursPassedOverForEmptyFrameCallsStillStartHearBroadcastsAndComeBack) {
    StartOnly* idle = Make("idle")->AddComponent<StartOnly>();
    UpdateOnly* updating = Make("updating")->AddComponent<UpdateOnly>();
    Counter* counting = Make("counting")->AddComponent<Counter>();
    // Frames of exactly one fixed step, so step counts and frame counts stay equal throughout this
    // test.
    Step(3, 0.02f);
    EXPECT_EQ(idle->starts, 1);
    EXPECT_EQ(updating->starts, 1);
    EXPECT_EQ(updating->updates, 3);
    EXPECT_EQ(counting->fixedSteps, 3);
    runtime->BroadcastApplicationPause(true);
    EXPECT_EQ(idle->pauses, 1);
    EXPECT_EQ(updating->pauses, 1);
    // Off and on again, into another slot behind the others: still called, never started twice.
    updating->SetEnabled(false);
    // Runs while updating is disabled: counting gains an update and a step, updating gains
    // nothing.
    Step(1, 0.02f);
    updating->SetEnabled(true);
    Make("late")->AddComponent<UpdateOnly>();
    Step(2, 0.02f);
    // Three updates before the break and two after it. The totals for counting below include the
    // frame between: 3 + 1 + 2 = 6.
    EXPECT_EQ(updating->updates, 5);
    EXPECT_EQ(updating->starts, 1);
    EXPECT_EQ(counting->fixedSteps, 6);
    EXPECT_EQ(counting->updates, 6);
}

TEST_F(FrameLoopTest, AHugeFrameIsCappedSoItCannotRunAwayWithFixedSteps) {
    Counter* c = Make("c")->AddComponent<Counter>();
    // Ten seconds would be 500 steps. Cut to a third of a second, the frame holds 0.333 / 0.02 =
    // 16.7, so 16 whole steps.
    runtime->Frame(10.0f);
    EXPECT_EQ(c->fixedSteps, 16);  // a third of a second at most
}

// Fails in the engine's own part of the frame, where no guard for game code stands.
class BreakingSystem : public engine::RuntimeSystem {
public:
    void OnFixedStep(float) override {
        if (failStep) throw std::runtime_error("the physics world is gone");
    }
    void OnEndFrame() override {
        if (failEnd) throw std::runtime_error("the scene load broke");
    }
    bool failStep = false;
    bool failEnd = false;
};

TEST_F(FrameLoopTest, AFrameLeftByAFailureIsOverAndTheNextOneRuns) {
    Counter* c = Make("c")->AddComponent<Counter>();
    auto& breaking = runtime->AddSystem<BreakingSystem>();
    // The first pass throws in the middle of a fixed step, the second at the end of the frame.
    // Both must clear the in-frame and in-fixed-step flags while the exception leaves Frame, or
    // the next frame would start in a wrong state.
    for (bool inFixedStep : {true, false}) {
        breaking.failStep = inFixedStep;
        breaking.failEnd = !inFixedStep;
        EXPECT_THROW(runtime->Frame(0.02f), std::runtime_error);
        EXPECT_FALSE(runtime->isInFrame());
        EXPECT_FALSE(Time::inFixedTimeStep());
    }
    breaking.failStep = breaking.failEnd = false;
    // Taken after the failed frames, since how many updates those managed is not what is tested
    // here.
    const int updates = c->updates;
    runtime->Frame(0.02f);
    EXPECT_EQ(c->updates, updates + 1);
    EXPECT_FALSE(runtime->isInFrame());
}

class SceneLoadingTest : public stackfall_test::RuntimeFixture {
protected:
    void SetUp() override {
        // The builder captures this fixture, so TearDown has to unregister it before the fixture
        // is gone. The counters it records belong to the scene; the vector only points at them.
        engine::SceneManager::RegisterScene("Level", [this](engine::Scene&) {
            Counter* c = engine::GameObject::Create("built")->AddComponent<Counter>();
            builtCounters.push_back(c);
        });
    }
    void TearDown() override { engine::SceneManager::UnregisterScene("Level"); }
    std::vector<Counter*> builtCounters;
};

TEST_F(SceneLoadingTest, AsyncLoadRisesOverSeveralFramesThenActivates) {
    auto op = engine::SceneManager::LoadSceneAsync("Level");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    int completions = 0;
    op->completed.Subscribe([&](engine::AsyncOperation&) { ++completions; });
    // The limit of 20 frames turns a load that hangs into a failed assertion.
    while (!op->isDone() && progress.size() < 20) {
        Step();
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GE(progress.size(), 3u);
    // Progress may stand still between frames but must not fall.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(completions, 1);
    ASSERT_NE(engine::SceneManager::GetSceneByName("Level"), nullptr);
    // Activation replaces the empty scene; it does not add the new one beside it.
    EXPECT_EQ(engine::SceneManager::GetSceneByName(engine::SceneManager::EMPTY_SCENE), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Level");
}

TEST_F(SceneLoadingTest, UnknownSceneNamesGiveNoOperationAndAnError) {
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(engine::SceneManager::LoadScene("Nowhere"));
    // One error from each of the two calls.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(SceneLoadingTest, ObjectsBuiltByABuilderAreEnabledAfterTheBuilderReturns) {
    struct Loader : engine::Cloneable<Loader, engine::Behaviour> {
        void Update() override {
            if (!done) engine::SceneManager::LoadScene("Level");
            done = true;
            // Reached only if LoadScene returned with this object still usable. The load is asked
            // for in the first Update alone, or each frame would start another.
            stillHere = true;
        }
        bool done = false, stillHere = false;
    };
    // Kept across the load, so the loader pointer stays valid when it is read after the scene has
    // been swapped.
    engine::Object::DontDestroyOnLoad(Make("loader"));
    auto* loader = engine::GameObject::Find("loader")->AddComponent<Loader>();
    Step();
    // Loaded at the end of the frame that asked for it, not under the caller's feet.
    EXPECT_TRUE(loader->stillHere);
    ASSERT_EQ(builtCounters.size(), 1u);
    EXPECT_TRUE(builtCounters[0]->isActiveAndEnabled());
    // The counter was built after the first frame's updates had run, so its first Update comes in
    // this frame.
    Step();
    EXPECT_EQ(builtCounters[0]->updates, 1);
}

// Checks, when it wakes, that its child is already active, and optionally keeps itself across loads.
class Waker : public engine::Cloneable<Waker, engine::Behaviour> {
public:
    void OnEnable() override {
        ++enables;
        engine::Transform* child = transform()->childCount() ? transform()->GetChild(0) : nullptr;
        childActiveAtEnable = child && child->gameObject()->activeInHierarchy();
        // Moves the root out of its scene while that scene's roots are still being woken. The walk
        // over them must neither skip the next root nor wake one twice.
        if (keepAlive) engine::Object::DontDestroyOnLoad(gameObject());
    }
    bool keepAlive = false;
    bool childActiveAtEnable = false;
    int enables = 0;
};

TEST_F(SceneLoadingTest, AWakingRootSeesItsChildrenActiveAndMayLeaveForTheKeepAliveScene) {
    std::vector<Waker*> wakers;
    engine::SceneManager::RegisterScene("Roots", [&](engine::Scene&) {
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* root = engine::GameObject::Create("root");
            engine::GameObject::Create("child", root->transform());
            wakers.push_back(root->AddComponent<Waker>());
            // Setting this after AddComponent is early enough: objects made by a builder are
            // enabled once it has returned, so OnEnable sees the final value.
            wakers.back()->keepAlive = i == 0;
        }
    });
    // Called outside a frame, the load takes effect immediately, so the wakers can be checked
    // without a step.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Roots"));
    // The builder holds a reference to the local vector and must not stay registered beyond this
    // test.
    engine::SceneManager::UnregisterScene("Roots");
    for (Waker* w : wakers) {
        EXPECT_EQ(w->enables, 1);
        EXPECT_TRUE(w->childActiveAtEnable);
    }
    EXPECT_EQ(wakers[0]->gameObject()->scene()->name(), "DontDestroyOnLoad");
}

}  // namespace

namespace {

TEST(RuntimeCurrentTest, ReplacingALiveRuntimeLeavesTheNewOneCurrent) {
    auto first = std::make_unique<engine::Runtime>();
    auto second = std::make_unique<engine::Runtime>();
    // Ending a runtime may clear the current one only if it is that runtime itself; otherwise the
    // second would lose its place here.
    first.reset();  // the older one ends first
    ASSERT_TRUE(engine::Runtime::HasCurrent());
    EXPECT_EQ(&engine::Runtime::Current(), second.get());
    second.reset();
    EXPECT_FALSE(engine::Runtime::HasCurrent());
}

}  // namespace
