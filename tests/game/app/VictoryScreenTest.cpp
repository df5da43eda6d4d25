/*
 * Checks the victory screen from the count of bricks and reward, through the optional doubling
 * video and the claim, to the coin flight and the interstitial. Win() puts the result into the
 * racer and the level and then starts the screen; WaitForButtons() steps frames until no counter
 * is running. The counters share one speaker, which tells whether ticking is heard, and the
 * payment is read from the user's coins. The order of presses matters: a claim takes away the
 * video button, and a video under way holds back the claim.
 */
#include <gtest/gtest.h>

#include "game/app/NumberCounter.h"
#include "game/app/VictoryScreen.h"
#include "game/level/CoinFountain.h"
#include "MatchScreenTestFixture.h"

namespace stackfall_test {
namespace {

using engine::AdvertOutcome;
using Stackfall::CoinFountain;
using Stackfall::UI::NumberCounter;
using Stackfall::UI::VictoryScreen;

// A victory screen without fades or slides, so each step follows the previous one at once; its counters
// tick on a speaker of their own and its fountain flies coins into the coin counter.
class VictoryScreenTest : public MatchScreenTestFixture {
protected:
    VictoryScreenTest() {
        screen = MakeScreen<VictoryScreen>("VictoryScreen");
        engine::GameObject* go = screen->gameObject();
        tickSpeaker = Make("TickSpeaker", go)->AddComponent<engine::AudioSource>();
        // The speaker must stay quiet until a counter uses it, since the sound test reads
        // isPlaying() as a sign of ticking.
        tickSpeaker->playOnAwake = false;
        screen->extraBricksCounter = Counter("Bricks");
        screen->totalRewardCounter = Counter("Total");
        // This counter gets a label but no speaker or clip; it follows the coins and isn't one of
        // the ticking counters.
        screen->coinBalanceCounter = Make("Coins", go)->AddComponent<NumberCounter>();
        screen->coinBalanceCounter->targetLabel = MakeLabel("CoinsLabel", go);
        screen->claimRewardButtonLabel = MakeLabel("ClaimLabel", go);
        screen->completionTimeLabel = MakeLabel("TimeLabel", go);
        screen->levelLabel = MakeLabel("LevelLabel", go);
        screen->watchAdButton = Make("WatchAdButton", go);
        screen->adBounsRow = Make("AdBonusRow", go);
        screen->timeBonusRow = Make("TimeBonusRow", go);
        screen->victorySound = victorySound;
        screen->coinFountain = Fountain(go);
    }

    // Builds a counter with a label of its own, on the shared speaker and with the shared tick
    // clip, so one speaker answers for both the brick and the total counter.
    NumberCounter* Counter(const std::string& name) {
        auto* counter = Make(name, screen->gameObject())->AddComponent<NumberCounter>();
        counter->targetLabel = MakeLabel(name + "Label", counter->gameObject());
        counter->soundSource = tickSpeaker;
        counter->countingClip = tick;
        return counter;
    }
    CoinFountain* Fountain(engine::GameObject* go) {
        engine::GameObject* holder = Make("CoinFountain", go);
        engine::GameObject* coin = Make("Coin", holder);
        // The coin is only the prefab for the fountain, so it's kept inactive.
        coin->SetActive(false);
        engine::GameObject* target = Make("CoinIcon", go);
        target->transform()->SetLocalPosition({300.0f, 800.0f, 0.0f});
        auto* fountain = holder->AddComponent<CoinFountain>();
        fountain->coinPrefab = coin->transform();
        fountain->targetTr = target->transform();
        // A short flight lets the last coin land well within the 600 frames that the claim test
        // allows.
        fountain->travelTime = 0.5f;
        fountain->soundSource = Make("FountainSpeaker", holder)->AddComponent<engine::AudioSource>();
        fountain->soundSource->playOnAwake = false;
        fountain->loopingSound = engine::AudioClip::Tone("rain", 1200.0f, 0.2f);
        return fountain;
    }

    // A win with `bricks` carried home after `seconds` of racing; the screen starts counting.
    void Win(int bricks, float seconds = 65.7f) {
        StartMatch();
        // The result must be in place before the sub-state starts, because the screen works out
        // the bonus and its captions at its start.
        racer->bricksAtTheEndCount = bricks;
        level->matchTime = seconds;
        mode->StartSubState(screen);
        ASSERT_TRUE(screen->IsRunning());
    }
    void WaitForButtons() {
        // The limit of 1200 frames keeps a counter that never finishes from hanging the run; the
        // assertion below then reports it.
        for (int frame = 0; frame < 1200 && screen->currentCounter; ++frame) Step(1);
        ASSERT_FALSE(screen->currentCounter);
    }
    std::string Text(const engine::Ref<engine::Text>& label) const { return label->text(); }
    // Reads a counter through its label, so the tests compare what the player sees and not an
    // inner value.
    std::string Text(const engine::Ref<NumberCounter>& counter) const { return counter->targetLabel->text(); }

    std::shared_ptr<const engine::AudioClip> tick = engine::AudioClip::Tone("tick", 2000.0f, 0.05f);
    std::shared_ptr<const engine::AudioClip> victorySound = engine::AudioClip::Tone("victory", 660.0f, 0.5f);
    engine::AudioSource* tickSpeaker = nullptr;
    VictoryScreen* screen = nullptr;
};

TEST_F(VictoryScreenTest, AWinWithSevenBricksCountsPaysThreeHundredTwentyOnceAndRaisesProgressAtTheStart) {
    user().coins = 100;
    Win(7);
    // Progress is raised before anything is claimed, so leaving by any way keeps the level won.
    EXPECT_GE(user().level, 1);
    // The sums in these tests fit 250 for the win plus 10 for each brick: 250 + 7 * 10 = 320, 2
    // bricks give 270 and none gives 250.
    EXPECT_EQ(screen->totalBonus, 320);
    EXPECT_EQ(Text(screen->claimRewardButtonLabel), "Get 320");
    // 65.7 seconds are one minute and 5.7 seconds; the fraction is cut off, not rounded up to
    // 1:06.
    EXPECT_EQ(Text(screen->completionTimeLabel), "1:05");
    EXPECT_EQ(Text(screen->levelLabel), "Level 1");
    EXPECT_FALSE(screen->timeBonusRow->activeSelf());
    EXPECT_FALSE(screen->adBounsRow->activeSelf());
    EXPECT_TRUE(screen->watchAdButton->activeSelf());
    EXPECT_EQ(LastSystemClip(), victorySound.get());
    EXPECT_EQ(Text(screen->coinBalanceCounter), "100");

    WaitForButtons();
    EXPECT_EQ(Text(screen->extraBricksCounter), "7");
    EXPECT_EQ(Text(screen->totalRewardCounter), "320");

    // The sum earned is compared as a difference, so the check doesn't depend on where it starts.
    const int earned = user().coinsEarned;
    screen->OnGetBonusPressed();
    // The second press must pay nothing: 100 + 320 is 420, where a double payment would give 740.
    screen->OnGetBonusPressed();
    EXPECT_EQ(user().coins, 420);
    EXPECT_EQ(user().coinsEarned, earned + 320);
    // The claim takes the bonus away: a video now would double only the caption.
    EXPECT_FALSE(screen->watchAdButton->activeSelf());
    screen->OnWatchDoubleBounsVideoPressed();
    EXPECT_FALSE(app->adOverlay->IsRunning());
    EXPECT_EQ(Text(screen->claimRewardButtonLabel), "Get 320");

    // The coins fly into the counter, which reaches the new balance as the last one lands.
    EXPECT_TRUE(screen->coinFountain->enabled());
    // The fountain disables itself when it is done, which ends the loop; the frame limit keeps a
    // stuck coin from hanging the test.
    for (int frame = 0; frame < 600 && screen->coinFountain->enabled(); ++frame) Step(1);
    EXPECT_EQ(Text(screen->coinBalanceCounter), "420");
    // Then the first interstitial, which cannot be skipped, and never a second payment.
    EXPECT_TRUE(app->adOverlay->IsRunning());
    EXPECT_EQ(app->adOverlay->adType, OrvexGameUtils::AdManager::InterstitialNoSkip);
    WaitForOverlay();
    // A press after the advert has closed is the last chance for a second payment, so the balance
    // is checked again.
    screen->OnGetBonusPressed();
    EXPECT_EQ(user().coins, 420);
}

TEST_F(VictoryScreenTest, AfterTheBonusVideoDoubleIsShownAndPaidWhileTheTotalCountsTheUndoubledSum) {
    service.simulation.outcome = AdvertOutcome::Completes;
    Win(7);
    screen->OnWatchDoubleBounsVideoPressed();
    ASSERT_TRUE(app->adOverlay->IsRunning());
    // A second press and the claim wait for the video under way.
    screen->OnWatchDoubleBounsVideoPressed();
    screen->OnGetBonusPressed();
    // Nothing has been paid yet, though the claim was pressed: it was ignored while the overlay
    // ran and isn't made up for later, as the separate press below shows.
    EXPECT_EQ(user().coins, 0);
    WaitForOverlay();

    EXPECT_TRUE(screen->doubleBouns);
    EXPECT_EQ(Text(screen->claimRewardButtonLabel), "Get 640");
    EXPECT_TRUE(screen->adBounsRow->activeSelf());
    EXPECT_FALSE(screen->watchAdButton->activeSelf());
    EXPECT_EQ(EventCount("Victory - Bonus Video"), 1);
    WaitForButtons();
    EXPECT_EQ(Text(screen->totalRewardCounter), "320");

    screen->OnGetBonusPressed();
    // Twice 320, although the total counter still stands at the undoubled 320.
    EXPECT_EQ(user().coins, 640);
    EXPECT_EQ(user().coinsEarned, 640);
}

TEST_F(VictoryScreenTest, AFailedBonusVideoChangesNothingAndTheButtonStays) {
    service.simulation.outcome = AdvertOutcome::FailsToLoad;
    Win(2);
    screen->OnWatchDoubleBounsVideoPressed();
    WaitForOverlay();
    EXPECT_FALSE(screen->doubleBouns);
    EXPECT_EQ(Text(screen->claimRewardButtonLabel), "Get 270");
    EXPECT_TRUE(screen->watchAdButton->activeSelf());
    EXPECT_EQ(LastSystemClip(), blockedSound.get());
    // After the failed video the plain reward can still be claimed: 250 + 2 * 10 = 270.
    screen->OnGetBonusPressed();
    EXPECT_EQ(user().coins, 270);
}

TEST_F(VictoryScreenTest, TheBackKeyJumpsTheRunningCounterToItsEndButNotWhileAnAdvertRuns) {
    Win(0);
    // With no bricks to count, two frames are enough to reach the total counter, which the next
    // line makes sure of.
    Step(2);
    ASSERT_EQ(screen->currentCounter.Get(), screen->totalRewardCounter.Get());
    // The overlay below the screen has the back key to itself.
    screen->OnWatchDoubleBounsVideoPressed();
    ASSERT_TRUE(app->adOverlay->IsRunning());
    PressBack();
    Step(1);
    EXPECT_EQ(screen->currentCounter.Get(), screen->totalRewardCounter.Get());
    // The counter is still short of 250, so the back key didn't reach the screen through the
    // overlay.
    EXPECT_NE(Text(screen->totalRewardCounter), "250");
    WaitForOverlay();

    ASSERT_EQ(screen->currentCounter.Get(), screen->totalRewardCounter.Get());
    // The same key with the overlay gone finishes the counter at once and leaves no counter
    // running.
    PressBack();
    EXPECT_FALSE(screen->currentCounter);
    EXPECT_EQ(Text(screen->totalRewardCounter), "250");
}

TEST_F(VictoryScreenTest, WithSoundOffTheScreenPlaysNoClipNeitherTheTickNorTheCoins) {
    app->SetSoundOn(false);
    Win(7);
    Step(30);
    // Makes sure that the total is really counting at this moment; otherwise the silent speaker
    // below would prove nothing.
    ASSERT_TRUE(screen->totalRewardCounter->enabled());
    EXPECT_EQ(LastSystemClip(), nullptr);
    EXPECT_FALSE(tickSpeaker->isPlaying());
    WaitForButtons();
    screen->OnGetBonusPressed();
    Step(2);
    engine::AudioSource* fountainSpeaker = screen->coinFountain->soundSource.Get();
    // Two ways of being silent are accepted: the fountain may not play at all, or may play on a
    // muted speaker.
    EXPECT_TRUE(!fountainSpeaker->isPlaying() || fountainSpeaker->mute);

    // With sound on the same screen is heard.
    app->SetSoundOn(true);
    // Starting the same screen again repeats the fanfare and the counting, so the silence above
    // came from the setting and not from a speaker wired up wrongly.
    mode->StartSubState(screen);
    EXPECT_EQ(LastSystemClip(), victorySound.get());
    Step(30);
    EXPECT_TRUE(tickSpeaker->isPlaying());
}

}  // namespace
}  // namespace stackfall_test
