/*
 * Plays matches from the level start screen to their end and checks what each outcome leaves
 * behind: coins, progress, analytics events, bricks, racer positions and the time scale. The
 * fixture's SetUp opens a level; a test then calls Begin, ends the match through EndLevel or
 * OnDeath, and walks the screens that follow by pressing their buttons. RunUntil steps frames
 * until a condition holds, so state is read only once the screen it depends on is up. Advert
 * results come from a simulation on a shared service, so a test has to set the outcome before it
 * presses the button that plays a video.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/racers/RacerContent.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Text.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameplayMode.h"
#include "game/app/LossScreen.h"
#include "game/app/RespawnScreen.h"
#include "game/app/VictoryScreen.h"
#include "game/level/AIWanderingPoint.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/CoinFountain.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/level/PlayerSpawnPoint.h"
#include "game/racers/PlayerCharacter.h"
#include "MenuTestFixture.h"

namespace stackfall_test {
namespace {

using engine::AdvertOutcome;
using engine::Vector3;
using Stackfall::GameplayMode;
using Stackfall::Level;
using Stackfall::PlayerCharacter;

// The end of a match on the real application scene and level 1, as the player meets it: the screens'
// buttons pressed through the driver, the simulated adverts left to run their course.
class PlayMustHoldTest : public MenuTestFixture {
protected:
    static constexpr const char* GAMEPLAY = "GameRoot/UI/Gameplay/";
    // Default budget for a wait: 1800 frames, or 30 seconds at 60 frames a second.
    static constexpr int FRAME_LIMIT = 1800;

    static std::string Screen(const std::string& path) { return GAMEPLAY + path; }

    void SetUp() override { Play(MEADOWS, 1); }
    // The level scenes and racers are registered before the application starts, and the level is
    // then entered through its marker on the map. Called from SetUp, a failed ASSERT in here keeps
    // the test body from running at all.
    void Play(const std::string& map, int level) {
        Stackfall::LevelScene::Register(SourceContent());
        Stackfall::RacerContent::Register();
        Start();
        EnterMap();
        ASSERT_TRUE(driver.Press(MarkerPath(map, level)));
        ASSERT_TRUE(RunUntil([&] { return driver.IsActive(Screen("LevelStartScreen")); }));
    }

    // Frames until the condition holds; a failure card met on the way is closed, as a player would.
    bool RunUntil(const std::function<bool()>& condition, int limit = FRAME_LIMIT) {
        // The condition is tested before each step, so one that already holds costs no frame. It
        // is called once per frame, which lets a caller also use it to watch for things that come
        // and go during the wait.
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Stackfall::AdOverlay* overlay = app()->adOverlay.Get();
            if (overlay->IsRunning() && overlay->failurePanel->activeInHierarchy()) overlay->Close();
            Step(1);
        }
        // The last step may have made the condition true after the loop's final test, so it is
        // tested once more.
        return condition();
    }

    // Waits for matchInProgress after the press, so that callers end the level or kill the human
    // in a match that is really running. It expects the level start screen to be up already.
    void Begin() {
        ASSERT_TRUE(driver.Press(Screen("LevelStartScreen/StartButton")));
        ASSERT_TRUE(RunUntil([&] { return level()->matchInProgress; }));
    }
    // Presses once the button takes presses (screens slide their buttons in).
    void PressWhenReady(const std::string& path) {
        ASSERT_TRUE(RunUntil([&] { return driver.IsPressable(path); })) << path;
        ASSERT_TRUE(driver.Press(path)) << path;
    }
    // Ends the level with the first racer that is not the human as its winner. This needs at least
    // one such racer; with none EndLevel is not called and the wait for the loss screen fails.
    void LoseToAnotherRacer() {
        for (const engine::Ref<PlayerCharacter>& racer : level()->players) {
            if (racer.Get() != human()) {
                level()->EndLevel(racer.Get());
                break;
            }
        }
        ASSERT_TRUE(RunUntil([&] { return driver.IsActive(Screen("LossScreen")); }));
    }
    // A death leads to the respawn offer first, not straight to the loss screen, so this waits for
    // the respawn screen and leaves the choice to the test.
    void Die() {
        human()->OnDeath(2);
        ASSERT_TRUE(RunUntil([&] { return driver.IsActive(Screen("RespawnScreen")); }));
    }

    // These accessors ask the application again on each call, so after a retry or a move to
    // another level they follow what the mode holds then. Don't keep their pointers across a level
    // change.
    GameplayMode* mode() const { return app()->gameplayMode.Get(); }
    Level* level() const { return mode()->level(); }
    PlayerCharacter* human() const { return mode()->localPlayer(); }
    // The clip stays on the source after it was set, so a test that expects a new sound clears it
    // before the press.
    const engine::AudioClip* lastSystemClip() const { return app()->systemSoundSource->clip.get(); }
    std::string claimLabel() const { return mode()->victoryScreen->claimRewardButtonLabel->text(); }
    void SetAdverts(AdvertOutcome outcome) { engine::AdvertService::Get().simulation.outcome = outcome; }

    // Counts the spawn points that hold a brick, over all floors. Bricks that racers carry are not
    // in the count, so it falls as bricks are picked up.
    int BricksLying() const {
        int count = 0;
        for (const auto& floor : level()->levelFloors)
            for (const auto& point : floor->brickSpawnPoints) count += point->brick ? 1 : 0;
        return count;
    }
    // Any of the level's spawn points will do, within 0.3 units measured over all three axes.
    bool AtASpawnPoint(const PlayerCharacter* racer) const {
        for (const auto& spawn : level()->playerSpawnPoints) {
            if (Vector3::Distance(spawn->transform()->position(), racer->GetWorldPos()) < 0.3f) return true;
        }
        return false;
    }
    // Only points marked canRespawnHere count, and height is ignored. The squared distance is
    // compared with 1: offsets of 0.6 and 0.7 give 0.36 + 0.49 = 0.85 and pass, while 0.8 and 0.7
    // give 1.13 and do not.
    bool AtARespawnPoint(const PlayerCharacter* racer) const {
        for (const auto& floor : level()->levelFloors) {
            for (const auto& point : floor->wanderingPoints) {
                if (!point->canRespawnHere) continue;
                const Vector3 d = point->transform()->position() - racer->GetWorldPos();
                if (d.x * d.x + d.z * d.z < 1.0f) return true;
            }
        }
        return false;
    }
    int EventCount(const std::string& name) const {
        int count = 0;
        for (const auto& event : engine::Analytics::Get().queued()) count += event.name == name ? 1 : 0;
        return count;
    }
};

static constexpr const char* CLAIM = "GameRoot/UI/Gameplay/VictoryScreen/Buttons/ClaimButton";
static constexpr const char* BONUS = "GameRoot/UI/Gameplay/VictoryScreen/Buttons/WatchAdButton";

// With k bricks carried the claim reads 250 + 10k, doubled after the bonus video, and pays that once;
// the bonus button is gone after the claim, the coins fly, the first interstitial (not skippable) plays
// when no video was just watched, and level 2's start screen follows. The progress is raised as the victory screen starts.
class PlayMustHoldWinTest : public PlayMustHoldTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayMustHoldWinTest, AWinPaysTheClaimOnceThenTheInterstitialThenLevelTwo) {
    const bool video = GetParam();
    SetAdverts(AdvertOutcome::Completes);
    Begin();
    human()->AddFreeBricks(3);
    // The count is read back instead of taken as 3, so the expected reward follows what the human
    // really carries. With exactly 3 bricks it is 250 + 30 = 280, and 560 after the video.
    const int k = human()->bricksTotalCount();
    const int coins = user().coins;
    const int earned = user().coinsEarned;
    level()->EndLevel(human());
    ASSERT_TRUE(RunUntil([&] { return driver.IsActive(Screen("VictoryScreen")); }));
    EXPECT_GE(user().level, 1);
    EXPECT_EQ(EventCount("Level Complete"), 1);

    ASSERT_TRUE(RunUntil([&] { return driver.IsPressable(CLAIM); }));
    const int reward = 250 + 10 * k;
    EXPECT_EQ(claimLabel(), "Get " + std::to_string(reward));
    int paid = reward;
    if (video) {
        PressWhenReady(BONUS);
        // The label is read only when the overlay has gone and the claim takes presses again, as
        // the doubling is due after the video has finished.
        ASSERT_TRUE(RunUntil([&] { return !app()->adOverlay->IsRunning() && driver.IsPressable(CLAIM); }));
        paid = 2 * reward;
        EXPECT_EQ(claimLabel(), "Get " + std::to_string(paid));
    }
    ASSERT_TRUE(driver.Press(CLAIM));
    // The result of this press is not checked; the coin totals below show that the two presses
    // together paid once.
    driver.Press(CLAIM);  // a second press while the first is under way
    EXPECT_FALSE(driver.IsActive(BONUS));
    // Read before the long wait below, so the payment may not depend on the coins' flight or on
    // the next level loading.
    EXPECT_EQ(user().coins, coins + paid);
    EXPECT_EQ(user().coinsEarned, earned + paid);

    Stackfall::CoinFountain* fountain = mode()->victoryScreen->coinFountain.Get();
    bool flew = false;
    bool interstitial = false;
    // Starts as a type other than the expected one, so the check below cannot pass on a value that
    // was never set.
    auto interstitialType = OrvexGameUtils::AdManager::VideoAd;
    // The condition also records what happens on the way. The coins' flight and the advert can
    // both be over by the time level 2's start screen is up, so they are latched as each frame
    // goes by, and only the first advert's type is kept.
    ASSERT_TRUE(RunUntil([&] {
        flew = flew || fountain->liveCount() > 0;
        Stackfall::AdOverlay* overlay = app()->adOverlay.Get();
        if (overlay->IsRunning() && !interstitial) {
            interstitial = true;
            interstitialType = overlay->adType;
        }
        return mode()->loadedScene() == "Level02" && driver.IsActive(Screen("LevelStartScreen"));
    }));
    EXPECT_TRUE(flew);
    // The same total again: neither the advert nor the change of level may pay a second time.
    EXPECT_EQ(user().coins, coins + paid);
    // The first interstitial cannot be skipped; a rewarded video just watched puts the interstitial off.
    if (!video) {
        EXPECT_TRUE(interstitial);
        EXPECT_EQ(interstitialType, OrvexGameUtils::AdManager::InterstitialNoSkip);
        EXPECT_EQ(user().interstitialAdsWatched, 1);
    }
}

// Bool() yields false and true, so the test runs once claiming directly and once after the bonus
// video.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheBonusVideo, PlayMustHoldWinTest, ::testing::Bool());

TEST_F(PlayMustHoldTest, ARetryPutsTheRacersBackAtTheirSpawnPointsWithTheBricksDealtAgain) {
    // Taken before the match starts, while nobody has picked up a brick yet.
    const int bricks = BricksLying();
    Begin();
    // The key is held down for 150 frames, two and a half seconds, then released so that it does
    // not stay pressed into the retried match.
    engine::InputSystem::Current().QueueKey(engine::KeyCode::W, true);
    Step(150);
    engine::InputSystem::Current().QueueKey(engine::KeyCode::W, false);
    // If no brick had been taken, the comparison after the retry would hold even when nothing was
    // dealt again.
    ASSERT_LT(BricksLying(), bricks) << "nobody picked up a brick";
    LoseToAnotherRacer();
    EXPECT_EQ(EventCount("Level Failed"), 1);
    PressWhenReady(Screen("LossScreen/RetryButton"));
    ASSERT_TRUE(RunUntil([&] { return driver.IsActive(Screen("LevelStartScreen")); }));
    EXPECT_EQ(mode()->loadedScene(), "Level01");
    EXPECT_EQ(BricksLying(), bricks);
    for (const auto& racer : level()->players) EXPECT_TRUE(AtASpawnPoint(racer.Get())) << racer->gameObject()->name();
    EXPECT_EQ(human()->bricksTotalCount(), 0);
}

TEST_F(PlayMustHoldTest, SkipAfterAVideoGoesOnToLevelTwoAndTheMapButtonReturnsToItsMap) {
    SetAdverts(AdvertOutcome::Completes);
    Begin();
    LoseToAnotherRacer();
    PressWhenReady(Screen("LossScreen/SkipButton"));
    ASSERT_TRUE(RunUntil([&] { return mode()->loadedScene() == "Level02" && driver.IsActive(Screen("LevelStartScreen")); }));
    // No match was won here, so the skip alone has raised the progress.
    EXPECT_EQ(user().level, 1);

    // This second loss is in level 2, so the exit button has to lead to the map that level belongs
    // to.
    Begin();
    LoseToAnotherRacer();
    PressWhenReady(Screen("LossScreen/ExitButton"));
    ASSERT_TRUE(RunUntil([&] { return driver.IsActive(MAP); }));
    EXPECT_TRUE(driver.IsActive(MapPath(MEADOWS)));
    EXPECT_FALSE(mode()->IsRunning());
}

// Replaces the base SetUp instead of extending it, since that would open level 1. The profile is
// saved at progress 14 before Play starts the application, so that skipping this level gives 15
// and leaves no next level to load.
class PlayMustHoldLastLevelTest : public PlayMustHoldTest {
protected:
    void SetUp() override {
        SaveProfile(14);
        Play(FORTRESS, 5);
    }
};

TEST_F(PlayMustHoldLastLevelTest, SkippingTheLastLevelRaisesTheProgressAndLeadsToItsMap) {
    SetAdverts(AdvertOutcome::Completes);
    Begin();
    LoseToAnotherRacer();
    PressWhenReady(Screen("LossScreen/SkipButton"));
    ASSERT_TRUE(RunUntil([&] { return driver.IsActive(MAP); }));
    EXPECT_TRUE(driver.IsActive(MapPath(FORTRESS)));
    EXPECT_EQ(user().level, 15);
    EXPECT_FALSE(mode()->IsRunning());
}

// Untouched, the offer runs out on real time with its bar full and the match is lost with the death told.
TEST_F(PlayMustHoldTest, ADeathFreezesTimeAndTheOfferLeftAloneEndsInTheLossScreen) {
    Begin();
    Die();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Allows 21 * 60 + 30 = 1290 frames, about 21.5 seconds. With the time scale at zero, a
    // countdown on scaled time would never finish.
    ASSERT_TRUE(RunUntil([&] { return driver.IsActive(Screen("LossScreen")); }, 21 * 60 + 30));
    EXPECT_FLOAT_EQ(mode()->GetComponentInChildren<Stackfall::UI::RespawnScreen>(true)->countDownBar->fillAmount(), 1.0f);
    // Makes sure the loop below has an event to check, as it would pass silently on none.
    ASSERT_GE(EventCount("Level Failed"), 1);
    for (const auto& event : engine::Analytics::Get().queued()) {
        if (event.name != "Level Failed") continue;
        EXPECT_EQ(event.parameters.at("Player.Dead"), engine::AnalyticsValue(true));
    }
}

TEST_F(PlayMustHoldTest, RespawnAfterAVideoResumesWithTheHumanAtARespawnPointWithItsBricks) {
    SetAdverts(AdvertOutcome::Completes);
    Begin();
    human()->AddFreeBricks(4);
    const int carried = human()->bricksTotalCount();
    Die();
    PressWhenReady(Screen("RespawnScreen/RespawnButton"));
    // Waits for both the screen to go and time to run again, so the checks below see the resumed
    // match and not a half-finished respawn.
    ASSERT_TRUE(RunUntil([&] { return !driver.IsActive(Screen("RespawnScreen")) && engine::Time::timeScale() == 1.0f; }));
    EXPECT_FALSE(human()->isDead);
    EXPECT_TRUE(level()->matchInProgress);
    EXPECT_TRUE(AtARespawnPoint(human()));
    EXPECT_EQ(human()->bricksTotalCount(), carried);
}

// A video that does not load rewards nothing: the blocked sound plays and the screen stays as it was.
TEST_F(PlayMustHoldTest, WithAdvertsFailingToLoadBonusSkipAndRespawnPlayTheBlockedSoundOnly) {
    SetAdverts(AdvertOutcome::FailsToLoad);
    // True once the overlay has gone and the blocked sound is the last system clip. The clip is
    // set to null before each press, or the sound of the previous refusal would satisfy this at
    // once. RunUntil closes the failure card that would otherwise keep the overlay up.
    const auto blocked = [&] {
        return !app()->adOverlay->IsRunning() && lastSystemClip() == app()->blockedSound.get();
    };
    // One session meets the three offers in turn: respawn after a death, skip on the loss screen,
    // and the bonus video after a retry and a win.
    Begin();
    Die();
    app()->systemSoundSource->clip = nullptr;
    PressWhenReady(Screen("RespawnScreen/RespawnButton"));
    ASSERT_TRUE(RunUntil(blocked, 600));
    EXPECT_TRUE(driver.IsActive(Screen("RespawnScreen")));
    EXPECT_TRUE(human()->isDead);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    PressWhenReady(Screen("RespawnScreen/NoThanksButton"));
    ASSERT_TRUE(RunUntil([&] { return driver.IsActive(Screen("LossScreen")); }));
    app()->systemSoundSource->clip = nullptr;
    PressWhenReady(Screen("LossScreen/SkipButton"));
    ASSERT_TRUE(RunUntil(blocked, 600));
    EXPECT_TRUE(driver.IsActive(Screen("LossScreen")));
    // A refused skip leaves the progress at 0, unlike a completed one, which raises it.
    EXPECT_EQ(user().level, 0);

    PressWhenReady(Screen("LossScreen/RetryButton"));
    ASSERT_TRUE(RunUntil([&] { return driver.IsActive(Screen("LevelStartScreen")); }));
    Begin();
    level()->EndLevel(human());
    ASSERT_TRUE(RunUntil([&] { return driver.IsPressable(CLAIM); }));
    const std::string label = claimLabel();
    const int coins = user().coins;
    app()->systemSoundSource->clip = nullptr;
    PressWhenReady(BONUS);
    ASSERT_TRUE(RunUntil(blocked, 600));
    EXPECT_EQ(claimLabel(), label);
    EXPECT_EQ(user().coins, coins);
    // The button is still there, so a video that failed to load has not used up the bonus.
    EXPECT_TRUE(driver.IsActive(BONUS));
}

}  // namespace
}  // namespace stackfall_test
