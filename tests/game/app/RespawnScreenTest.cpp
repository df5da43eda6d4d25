/*
 * Checks the offer made after a death: a countdown that ends the match as a loss, a button that
 * refuses, and a respawn that has to be earned with a rewarded video. The tests enter through
 * Die(), which starts a match, stops game time and runs the screen as a sub-state of the mode. A
 * test that needs a certain video outcome sets it in the simulated service before it presses
 * respawn.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/LossScreen.h"
#include "game/app/RespawnScreen.h"
#include "MatchScreenTestFixture.h"

namespace stackfall_test {
namespace {

using engine::AdvertOutcome;
using Stackfall::UI::RespawnScreen;

// The offer opens over a match the level has paused: game time stands still.
class RespawnScreenTest : public MatchScreenTestFixture {
protected:
    RespawnScreenTest() {
        screen = MakeScreen<RespawnScreen>("RespawnScreen");
        screen->lossSound = lossSound;
        screen->countDownBar = Make("Bar", screen->gameObject())->AddComponent<engine::Image>();
        loss = MakeScreen<Stackfall::UI::LossScreen>("LossScreen");
        // The mode gets this loss screen, so a test can tell a lost match by whether the screen
        // runs.
        mode->lossScreen = loss;
    }
    void Die() {
        StartMatch();
        // With a time scale of zero, a countdown fed by scaled time would never end.
        engine::Time::SetTimeScale(0.0f);
        mode->StartSubState(screen);
        ASSERT_TRUE(screen->IsRunning());
    }
    float Fill() const { return screen->countDownBar->fillAmount(); }

    std::shared_ptr<const engine::AudioClip> lossSound = engine::AudioClip::Tone("loss", 220.0f, 0.6f);
    RespawnScreen* screen = nullptr;
    Stackfall::UI::LossScreen* loss = nullptr;
};

TEST_F(RespawnScreenTest, LeftUntouchedTheOfferRunsOutOnRealTimeAfterTwentySecondsWithTheBarFull) {
    Die();
    EXPECT_EQ(LastSystemClip(), lossSound.get());
    Seconds(19.9f);
    EXPECT_TRUE(screen->countDownActive);
    // The bar fills as time passes: 19.9 of 20 seconds is 0.995, inside both bounds.
    EXPECT_GT(Fill(), 0.98f);
    EXPECT_LT(Fill(), 1.0f);
    EXPECT_FALSE(loss->IsRunning());
    Seconds(0.2f);
    EXPECT_FALSE(screen->countDownActive);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    // The match ended without a winner: a loss.
    EXPECT_TRUE(loss->IsRunning());
    EXPECT_FALSE(screen->IsRunning());
}

TEST_F(RespawnScreenTest, NoThanksEndsTheMatchAsALossOnce) {
    Die();
    screen->OnRetryPressed();
    // The second press comes after the match has ended and must not count the event again.
    screen->OnRetryPressed();
    EXPECT_TRUE(loss->IsRunning());
    EXPECT_EQ(EventCount("GameOver - NoThanks"), 1);
}

TEST_F(RespawnScreenTest, WithoutARewardedVideoRespawnPlaysTheBlockedSoundAndTheCountDownStaysStopped) {
    service.simulation.outcome = AdvertOutcome::FailsToShow;
    Die();
    Seconds(1.0f);
    screen->OnRespawnPressed();
    ASSERT_TRUE(app->adOverlay->IsRunning());
    // While the advert is up both buttons must do nothing; the two zero event counts below prove
    // it.
    screen->OnRespawnPressed();
    screen->OnRetryPressed();
    WaitForOverlay();
    EXPECT_EQ(LastSystemClip(), blockedSound.get());
    EXPECT_TRUE(screen->IsRunning());
    EXPECT_FALSE(screen->countDownActive);
    const float elapsed = screen->countDownElapsed;
    // 25 seconds outlast the whole offer, so a countdown that had resumed would have closed the
    // screen.
    Seconds(25.0f);
    EXPECT_EQ(screen->countDownElapsed, elapsed);
    EXPECT_TRUE(screen->IsRunning());
    EXPECT_EQ(EventCount("GameOver - NoThanks"), 0);
    EXPECT_EQ(EventCount("GameOver - Respawn"), 0);
}

TEST_F(RespawnScreenTest, RespawnAfterTheVideoEndsTheOfferOnce) {
    service.simulation.outcome = AdvertOutcome::Completes;
    Die();
    screen->OnRespawnPressed();
    WaitForOverlay();
    EXPECT_FALSE(screen->IsRunning());
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(EventCount("GameOver - Respawn"), 1);
}

}  // namespace
}  // namespace stackfall_test
