/*
 * Drives a gameplay mode without a root above it through starting, pausing, adverts and
 * sub-screens. CustomStart needs both a level and a description; given them, the mode runs and
 * shows its object until EndState hides it and restores the time scale. Advert requests take
 * continuations, which here run before the request returns, so the tests can count them without
 * stepping frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/app/GameplayMode.h"
#include "game/data/LevelDefinition.h"
#include "game/data/MapDefinition.h"
#include "game/level/Level.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {
namespace {

using Stackfall::GameplayMode;
using Stackfall::Level;

class Screen : public engine::Cloneable<Screen, GameplayMode::SubState> {};

// A mode on its own, without a root: no adverts, no profile, so every advert fails or is skipped at once.
class GameplayModeTest : public RuntimeFixture {
protected:
    GameplayModeTest() {
        desc.globalId = 4;
        desc.levelDef = Stackfall::ContentRef<Stackfall::LevelDefinition>(&def);
        engine::GameObject* go = Make("Gameplay");
        go->SetActive(false);
        mode = go->AddComponent<GameplayMode>();
        start = Make("Start", go)->AddComponent<Screen>();
        level = Make("Level")->AddComponent<Level>();
    }
    // The time scale is global, so a test that stops halfway through a pause would otherwise leave
    // time frozen for the tests after it.
    ~GameplayModeTest() override { engine::Time::SetTimeScale(1.0f); }

    Stackfall::LevelDefinition def;
    Stackfall::MapDefinition::LevelDescription desc;
    GameplayMode* mode = nullptr;
    Screen* start = nullptr;
    Level* level = nullptr;
};

TEST_F(GameplayModeTest, WithoutALevelOrADescriptionNothingStarts) {
    mode->CustomStart(nullptr, nullptr, &desc);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NULL Level! Not starting!"));
    EXPECT_FALSE(mode->IsRunning());
    mode->CustomStart(nullptr, level, nullptr);
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_EQ(mode->GetCurLevelLabel(), "");
}

TEST_F(GameplayModeTest, TheLabelShowsTheDisplayedNumberAndTheModeShowsItsObjectWhileRunning) {
    mode->CustomStart(nullptr, level, &desc);
    ASSERT_TRUE(mode->IsRunning());
    // The id counts from zero and the label from one, so globalId 4 reads "Level 5".
    EXPECT_EQ(mode->GetCurLevelLabel(), "Level 5");
    EXPECT_TRUE(mode->gameObject()->activeSelf());
    EXPECT_EQ(mode->level(), level);
    mode->EndState();
    EXPECT_FALSE(mode->gameObject()->activeSelf());
}

TEST_F(GameplayModeTest, TheExitRestoresTimeAfterAPausedMatchAndTheCoinShopPausesNothing) {
    mode->CustomStart(nullptr, level, &desc);
    mode->ShowCoinShop();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(level->matchPaused);

    mode->PauseMatch();
    EXPECT_TRUE(level->matchPaused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The match is still paused at this point. EndState itself has to put the scale back from 0 to
    // 1, or whatever runs next would stand still.
    mode->EndState();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameplayModeTest, AVideoWithoutAdvertsFailsAtOnceAndAContinuationMaySetTheNextOne) {
    // The inner request is made while the outer failure continuation is still running. The mode
    // must not lose the new continuation when the old one returns, nor run either twice, hence
    // exactly one failure each and no success.
    int firstFailures = 0, secondFailures = 0, successes = 0;
    mode->WatchRewardedVideoAd(
        nullptr, [&] { ++successes; },
        [&] {
            ++firstFailures;
            // Asking again from inside the running continuation, as the loss screen's exit does.
            mode->WatchRewardedVideoAd(nullptr, [&] { ++successes; }, [&] { ++secondFailures; });
        });
    EXPECT_EQ(firstFailures, 1);
    EXPECT_EQ(secondFailures, 1);
    EXPECT_EQ(successes, 0);
}

TEST_F(GameplayModeTest, AnInterstitialWithoutAdvertsRunsItsContinuationAtOnceEvenWhenItAsksAgain) {
    int outer = 0, inner = 0;
    // The same nesting for interstitials, except that there is one continuation for every outcome:
    // a missing advert must never block the way on.
    mode->DisplayInterstitialAdIfNeeded(nullptr, [&] {
        ++outer;
        mode->DisplayInterstitialAdIfNeeded(nullptr, [&] { ++inner; });
    });
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
}

TEST_F(GameplayModeTest, ScreensBelowTheModeShowWhileTheyRunAndFindIt) {
    // Hidden first, so that being active afterwards proves that starting the sub-state showed it.
    start->gameObject()->SetActive(false);
    mode->CustomStart(nullptr, level, &desc);
    mode->StartSubState(start);
    EXPECT_TRUE(start->gameObject()->activeSelf());
    EXPECT_EQ(start->gameplay(), mode);
    mode->EndSubState();
    EXPECT_FALSE(start->gameObject()->activeSelf());
}

}  // namespace
}  // namespace stackfall_test
