/*
 * Checks a timer component that calls one of two actions: one when the delay has run out, the
 * other when it is cancelled early. The fixture counts the calls while the tests step frames by
 * hand. The component is enabled only while a delay runs, and a finished or cancelled delay must
 * not call anything again.
 */
#include "framework/DelayedAction.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/RuntimeFixture.h"

namespace OrvexGameUtils {
namespace {

class DelayedActionTest : public stackfall_test::RuntimeFixture {
protected:
    DelayedActionTest() {
        owner = Make("owner");
        action = owner->AddComponent<DelayedAction>();
    }

    void Start(float delay) {
        action->StartDelay(
            delay, [this] { ++ended; }, [this] { ++cancelled; });
    }

    engine::GameObject* owner;
    DelayedAction* action;
    int ended = 0;
    int cancelled = 0;
};

TEST_F(DelayedActionTest, IdleAfterInitialisationAndEndsOncePastTheDelay) {
    EXPECT_FALSE(action->enabled());
    Start(0.05f);
    EXPECT_TRUE(action->enabled());
    Step(2, 0.02f);
    // Two steps give 0.04 of 0.05 seconds, or 0.8. The third would reach 0.06, but elapsed and nt
    // are held at exactly 0.05 and 1.
    EXPECT_NEAR(action->nt, 0.8f, 1e-5f);
    EXPECT_EQ(ended, 0);
    Step(1, 0.02f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(action->nt, 1.0f);
    EXPECT_EQ(action->elapsed, 0.05f);
    EXPECT_FALSE(action->enabled());
    Step(5, 0.02f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(DelayedActionTest, CancelAfterTheEndCallsNothing) {
    Start(0.01f);
    Step(1, 0.02f);
    ASSERT_EQ(ended, 1);
    action->Cancel();
    action->End();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(DelayedActionTest, ZeroDelayEndsOnItsFirstStepEvenWithoutTime) {
    action->fixedUpdate = false;
    engine::Time::SetTimeScale(0.0f);
    // With time stopped nothing is added to elapsed, so a zero delay has to count as done without
    // dividing by it.
    Start(0.0f);
    Step(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(action->nt, 1.0f);
}

TEST_F(DelayedActionTest, DeactivatingTheObjectCancelsOnce) {
    Start(1.0f);
    Step(1, 0.02f);
    owner->SetActive(false);
    EXPECT_EQ(cancelled, 1);
    owner->SetActive(true);
    // Two seconds pass, twice the delay, so a timer that woke again with the object would show
    // here.
    Step(100, 0.02f);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(ended, 0);
}

TEST_F(DelayedActionTest, ExplicitEndCancelAndClear) {
    Start(1.0f);
    action->End();
    EXPECT_EQ(ended, 1);
    Start(1.0f);
    action->Cancel();
    EXPECT_EQ(cancelled, 1);
    Start(1.0f);
    action->Clear();
    EXPECT_FALSE(action->enabled());
    Step(100, 0.02f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(DelayedActionTest, RestartingReplacesTheActionsWithoutCallingThem) {
    int replacedEnd = 0;
    // Both actions raise the same counter, so a call to either one is caught.
    action->StartDelay(
        0.1f, [&] { ++replacedEnd; }, [&] { ++replacedEnd; });
    Start(0.03f);
    Step(2, 0.02f);
    EXPECT_EQ(replacedEnd, 0);
    EXPECT_EQ(ended, 1);
}

TEST_F(DelayedActionTest, AnEndActionMayStartTheNextDelay) {
    int rounds = 0;
    std::function<void()> again = [&] {
        // Starts a new delay from inside the end action, so the component must not clear or
        // disable itself after that call returns. The lambda captures itself by reference and so
        // has to outlive the steps.
        if (++rounds < 3) action->StartDelay(0.01f, again, nullptr);
    };
    action->StartDelay(0.01f, again, nullptr);
    Step(5, 0.02f);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(action->enabled());
}

TEST_F(DelayedActionTest, TimeSources) {
    struct Case {
        bool fixedUpdate;
        bool unscaled;
        float timeScale;
        bool ends;
    };
    // The delay is 0.5 seconds and 40 steps give 0.8, so only a stopped clock keeps it from
    // ending. Unscaled time gets past a time scale of zero in frame updates, but not in fixed
    // updates, as the last case shows.
    const Case cases[] = {{true, false, 1.0f, true},   {true, false, 0.0f, false}, {false, false, 1.0f, true},
                          {false, false, 0.0f, false}, {false, true, 0.0f, true},  {true, true, 0.0f, false}};
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        ended = 0;
        action->fixedUpdate = c.fixedUpdate;
        action->useUnscaledDeltaTime = c.unscaled;
        Start(0.5f);
        Step(40, 0.02f);
        EXPECT_EQ(ended, c.ends ? 1 : 0) << c.fixedUpdate << c.unscaled << c.timeScale;
        action->Clear();
    }
}

}  // namespace
}  // namespace OrvexGameUtils
