/*
 * Checks the three ways out of the loss screen: skip, retry and exit. Skip depends on a rewarded
 * video, while retry first waits for an interstitial that is due; until the advert overlay ends,
 * further presses are ignored. The event counts tell which way was taken and how often, and the
 * leaving flag tells whether the screen still accepts presses.
 */
#include <gtest/gtest.h>

#include "framework/tweening/UniversalText.h"
#include "game/app/LossScreen.h"
#include "MatchScreenTestFixture.h"

namespace stackfall_test {
namespace {

using engine::AdvertOutcome;
using Stackfall::UI::LossScreen;

class LossScreenTest : public MatchScreenTestFixture {
protected:
    LossScreenTest() {
        screen = MakeScreen<LossScreen>("LossScreen");
        screen->lossSound = lossSound;
        engine::Text* label = MakeLabel("LevelLabel", screen->gameObject());
        screen->levelLabel = label->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
        screen->levelLabel->plainText = label;
    }
    void Lose() {
        StartMatch();
        mode->StartSubState(screen);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(screen->IsRunning());
    }

    std::shared_ptr<const engine::AudioClip> lossSound = engine::AudioClip::Tone("loss", 220.0f, 0.6f);
    LossScreen* screen = nullptr;
};

TEST_F(LossScreenTest, TheLossSoundGoesThroughTheRootSoItObeysTheSoundSwitch) {
    Lose();
    EXPECT_EQ(LastSystemClip(), lossSound.get());
    EXPECT_EQ(screen->levelLabel->GetText(), "Level 1");
    screen->EndState();

    // The clip is cleared and the sound switched off before the second start, so a null clip means
    // that the loss sound was held back.
    app->systemSoundSource->clip = nullptr;
    app->SetSoundOn(false);
    mode->StartSubState(screen);
    EXPECT_EQ(LastSystemClip(), nullptr);
}

TEST_F(LossScreenTest, WithoutARewardedVideoSkipPlaysTheBlockedSoundAndChangesNothingElse) {
    service.simulation.outcome = AdvertOutcome::FailsToLoad;
    Lose();
    const int progress = user().level;
    screen->OnSkipLevelPressed();
    ASSERT_TRUE(app->adOverlay->IsRunning());
    // A second press while the first video is under way asks for nothing more.
    screen->OnSkipLevelPressed();
    screen->OnRetryPressed();
    WaitForOverlay();
    EXPECT_EQ(LastSystemClip(), blockedSound.get());
    EXPECT_EQ(user().level, progress);
    EXPECT_TRUE(screen->IsRunning());
    EXPECT_EQ(EventCount("Loss - Skip"), 0);
    EXPECT_EQ(EventCount("Loss - Retry"), 0);
    // The failed video must release the screen again, or the player could no longer retry or exit.
    EXPECT_FALSE(screen->leaving());
}

TEST_F(LossScreenTest, SkipAfterTheVideoRaisesTheProgressOnce) {
    service.simulation.outcome = AdvertOutcome::Completes;
    Lose();
    screen->OnSkipLevelPressed();
    WaitForOverlay();
    // One level is skipped, from 0 to 1. The press after it finds the screen already leaving and
    // must not open another video, which would raise the progress twice.
    EXPECT_EQ(user().level, 1);
    EXPECT_EQ(EventCount("Loss - Skip"), 1);
    EXPECT_TRUE(screen->leaving());
    screen->OnSkipLevelPressed();
    EXPECT_FALSE(app->adOverlay->IsRunning());
}

TEST_F(LossScreenTest, RetryAndExitLeaveOnceWhateverElseIsPressedOnTheWay) {
    // The first interstitial is due and cannot be skipped: retry waits for it.
    Lose();
    screen->OnRetryPressed();
    ASSERT_TRUE(app->adOverlay->IsRunning());
    screen->OnRetryPressed();
    screen->OnExitPressed();
    screen->OnSkipLevelPressed();
    WaitForOverlay();
    // The first press wins: two retries, an exit and a skip leave a single retry event.
    EXPECT_EQ(EventCount("Loss - Retry"), 1);
    EXPECT_EQ(EventCount("Loss - Exit"), 0);
    EXPECT_EQ(EventCount("Loss - Skip"), 0);
}

}  // namespace
}  // namespace stackfall_test
