/*
 * Checks the life of a tween in the common tweener base, mostly through a linear position tweener
 * on one object. TweenTo stores target, duration, callback and delay and switches the component
 * on; updates advance the normalised time, and at 1 the target is written, the component goes idle
 * and the callback runs once. End, ResetTo and a new TweenTo cut a running tween short in
 * different ways. Further tests cover the time sources, easing and targets that are missing or not
 * yet active.
 */
#include "framework/tweening/Tweener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "framework/tweening/DummyTweener.h"
#include "framework/tweening/PositionTweener.h"
#include "framework/tweening/VolumeTweener.h"
#include "support/RuntimeFixture.h"

namespace OrvexGameUtils {
namespace {

using engine::Vector3;
using Mode = Tweening::TweeningMode;

class TweenerTest : public stackfall_test::RuntimeFixture {
protected:
    TweenerTest() {
        owner = Make("owner");
        tweener = owner->AddComponent<PositionTweener>();
        tweener->mode = Mode::Linear;
    }

    Vector3 position() const { return owner->transform()->localPosition(); }
    // The callback holds the counter by reference, so the counter must stay alive for as long as
    // the tween may still call it.
    PositionTweener::Callback Count(int& counter) {
        return [&counter] { ++counter; };
    }

    engine::GameObject* owner;
    PositionTweener* tweener;
};

TEST_F(TweenerTest, IdleUntilATweenStartsAndAgainAfterItEnds) {
    EXPECT_FALSE(tweener->enabled());
    int ended = 0;
    tweener->TweenTo({10, 0, 0}, 1.0f, Count(ended));
    EXPECT_TRUE(tweener->enabled());
    Step(25, 0.02f);
    EXPECT_NEAR(position().x, 5.0f, 1e-4f);
    // Normalised time: 0.5 s elapsed of a 1 s duration, before any easing.
    EXPECT_NEAR(tweener->nt, 0.5f, 1e-5f);
    // 51 steps in all, 1.02 s. The extra step keeps rounding in the summed time from leaving the
    // tween just short of 1.
    Step(26, 0.02f);
    EXPECT_EQ(position(), Vector3(10, 0, 0));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(tweener->nt, 1.0f);
    EXPECT_FALSE(tweener->enabled());
    // Idle updates must neither move the object nor call back again.
    Step(10, 0.02f);
    EXPECT_EQ(ended, 1);
}

TEST_F(TweenerTest, DelayHoldsTheStartValueAndItsRemainderCounts) {
    int ended = 0;
    owner->transform()->SetLocalPosition({1, 0, 0});
    tweener->TweenTo({11, 0, 0}, 1.0f, Count(ended), 0.5f);
    EXPECT_TRUE(tweener->isWaiting);
    for (int step = 1; step <= 8; ++step) {
        // Driven directly with 0.2 s, so that the 0.5 s delay ends in the middle of a step: 0.2
        // and 0.4 still wait, 0.6 does not.
        tweener->UpdateAnimation(0.2f);
        if (step <= 2) {
            EXPECT_EQ(position(), Vector3(1, 0, 0)) << step;
            EXPECT_TRUE(tweener->isWaiting);
        }
        if (step == 3) {
            EXPECT_FALSE(tweener->isWaiting);
            // The third step passes the delay by 0.1 s and that part already counts as progress,
            // giving x = 1 + 10 * 0.1 = 2.
            EXPECT_NEAR(tweener->nt, 0.1f, 1e-5f);
            EXPECT_NEAR(position().x, 2.0f, 1e-4f);
        }
        // Step 7 reaches 1.4 - 0.5 = 0.9 of the tween and step 8 goes past 1, so the callback
        // comes there.
        EXPECT_EQ(ended, step == 8 ? 1 : 0) << step;
    }
    EXPECT_FALSE(tweener->enabled());
}

TEST_F(TweenerTest, TweenFromToShowsTheStartAtOnce) {
    owner->transform()->SetLocalPosition({7, 7, 7});
    tweener->TweenFromTo({1, 2, 3}, {5, 2, 3}, 2.0f);
    // Written by the call itself; without that the object would show its old place until the first
    // update.
    EXPECT_EQ(position(), Vector3(1, 2, 3));
    EXPECT_EQ(tweener->startVal, Vector3(1, 2, 3));
    EXPECT_EQ(tweener->duration, 2.0f);
    Step(50, 0.02f);
    EXPECT_NEAR(position().x, 3.0f, 1e-4f);
}

TEST_F(TweenerTest, EndFinishesOnceAndIsIgnoredWhenIdle) {
    int ended = 0;
    // Nothing is running, so there is no end to reach and no callback to run.
    tweener->End();
    EXPECT_EQ(ended, 0);
    tweener->TweenTo({4, 0, 0}, 1.0f, Count(ended));
    Step(5, 0.02f);
    tweener->End();
    // End jumps to the target from 0.1 s into the tween and counts as a normal finish, callback
    // included.
    EXPECT_EQ(position(), Vector3(4, 0, 0));
    EXPECT_EQ(ended, 1);
    tweener->End();
    EXPECT_EQ(ended, 1);
}

TEST_F(TweenerTest, RestartDropsTheOldCallbackAndStartsFromTheCurrentValue) {
    int first = 0, second = 0;
    tweener->TweenTo({10, 0, 0}, 1.0f, Count(first));
    Step(25, 0.02f);
    const Vector3 midway = position();
    tweener->TweenTo({0, 0, 0}, 1.0f, Count(second));
    // The new tween begins where the old one had got to, so there is no visible jump.
    EXPECT_EQ(tweener->startVal, midway);
    Step(60, 0.02f);
    // A replaced tween never reached its end, so its callback is discarded rather than run late.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(position(), Vector3(0, 0, 0));
}

TEST_F(TweenerTest, ResetToJumpsWithoutCallingBack) {
    int ended = 0;
    tweener->TweenTo({10, 0, 0}, 1.0f, Count(ended));
    Step(5, 0.02f);
    tweener->ResetTo({-3, 0, 0});
    EXPECT_EQ(position(), Vector3(-3, 0, 0));
    EXPECT_FALSE(tweener->enabled());
    // ResetTo has dropped the tween together with its callback, so ending afterwards finds nothing
    // to finish.
    tweener->End();
    Step(60, 0.02f);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(position(), Vector3(-3, 0, 0));
}

TEST_F(TweenerTest, NegativeOrZeroDurationAndDelayEndAtTheFirstUpdate) {
    int ended = 0;
    tweener->TweenTo({3, 0, 0}, -1.0f, Count(ended), -2.0f);
    EXPECT_EQ(tweener->duration, 0.0f);
    EXPECT_EQ(tweener->delay, 0.0f);
    EXPECT_FALSE(tweener->isWaiting);
    // Even a tween without duration does not call back from inside TweenTo; the end waits for the
    // next update, so callers can finish their own set-up first.
    EXPECT_EQ(ended, 0);
    Step(1, 0.02f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(position(), Vector3(3, 0, 0));

    // Per frame on game time with the game paused: the update brings no time, and still the tween ends
    // rather than dividing zero by zero.
    tweener->fixedUpdate = false;
    engine::Time::SetTimeScale(0.0f);
    tweener->TweenTo({6, 0, 0}, 0.0f, Count(ended));
    Step(1);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(position(), Vector3(6, 0, 0));
}

TEST_F(TweenerTest, TimeSources) {
    struct Case {
        const char* what;
        bool fixedUpdate;
        bool unscaled;
        float timeScale;
        float expectedX;  // after 0.2 s of real time in frames of 0.02 s
    };
    const Case cases[] = {
        {"physics steps", true, false, 1.0f, 2.0f},
        {"physics steps, paused", true, false, 0.0f, 0.0f},
        {"physics steps ignore the real-time switch", true, true, 0.0f, 0.0f},
        {"frames on game time, half speed", false, false, 0.5f, 1.0f},
        {"frames on game time, paused", false, false, 0.0f, 0.0f},
        {"frames on real time, paused", false, true, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        tweener->fixedUpdate = c.fixedUpdate;
        tweener->useUnscaledDeltaTime = c.unscaled;
        // Puts each case at the same start and also stops the previous row's tween, which after
        // 0.2 s of 1 s or less is still running.
        tweener->ResetTo(Vector3::zero());
        tweener->TweenTo({10, 0, 0}, 1.0f);
        Step(10, 0.02f);
        // At full speed 0.2 s of a 1 s tween to 10 gives 2; at half speed game time advances 0.1 s
        // and gives 1.
        EXPECT_NEAR(position().x, c.expectedX, 1e-4f) << c.what;
    }
}

TEST_F(TweenerTest, AnEndCallbackMayChainTheNextTween) {
    int chained = 0;
    // The first tween must be completely closed before its callback runs. Clearing the callback or
    // switching off afterwards would wipe out the tween started in here.
    tweener->TweenTo({1, 0, 0}, 0.1f, [&] { tweener->TweenTo({1, 5, 0}, 0.1f, Count(chained)); });
    Step(20, 0.02f);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(position(), Vector3(1, 5, 0));
}

TEST_F(TweenerTest, ATweenStartedBeforeTheObjectFirstActivatesKeepsRunning) {
    engine::GameObject* hidden = Make("hidden");
    hidden->SetActive(false);
    auto* late = hidden->AddComponent<PositionTweener>();
    late->mode = Mode::Linear;
    // Started before the component has initialised. Activation normally leaves a tweener idle, and
    // it must not do so to one that already has a tween under way.
    late->TweenTo({2, 0, 0}, 0.2f);
    hidden->SetActive(true);
    EXPECT_TRUE(late->enabled());
    Step(11, 0.02f);
    EXPECT_EQ(hidden->transform()->localPosition(), Vector3(2, 0, 0));
}

TEST_F(TweenerTest, EasingShapesTheValue) {
    tweener->mode = Mode::Slow;
    tweener->TweenTo({8, 0, 0}, 1.0f);
    Step(25, 0.02f);
    // This mode gives 2 of 8 at half time, a quarter of the way, which fits squaring the progress:
    // 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(position().x, 2.0f, 1e-4f);
}

TEST_F(TweenerTest, DummyTweenerDeliversTheEasedProgress) {
    auto* dummy = Make("dummy")->AddComponent<DummyTweener>();
    dummy->mode = Mode::Linear;
    std::vector<float> delivered;
    dummy->onUpdate = [&](float t) { delivered.push_back(t); };
    int ended = 0;
    // The target of 100 does not show up in what is delivered: the callback receives the progress
    // from 0 to 1, here 0.5 s of 2 s = 0.25.
    dummy->TweenTo(100.0f, 2.0f, Count(ended));
    Step(25, 0.02f);
    EXPECT_NEAR(delivered.back(), 0.25f, 1e-5f);
    Step(80, 0.02f);
    EXPECT_EQ(delivered.back(), 1.0f);
    // The steps run on past the 2 s, yet the final 1 arrives once, so a listener can treat it as
    // the last update.
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), 1.0f), 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(TweenerTest, AMissingTargetStillRunsItsTimeAndCallsBack) {
    // The object has no audio source. The timing is independent of the target, so code waiting for
    // the callback still continues.
    auto* volume = Make("silent")->AddComponent<VolumeTweener>();
    int ended = 0;
    volume->TweenTo(0.0f, 0.1f, Count(ended));
    Step(10, 0.02f);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace OrvexGameUtils
