/*
 * Plays the first level inside the full application and checks the interface shown during a match:
 * pausing, resuming, leaving, name tags and the kill banner. PlayFirstLevel has to come first and
 * ends on the start screen; BeginMatch then presses its button and waits until the match is in
 * progress. Some tests press buttons through the driver, while others call the mode or the HUD
 * directly to reach states in which a button might not be pressable. A last test checks the list
 * of kill phrases without the application.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/racers/RacerContent.h"
#include "content/scenes/GameplayHudLayout.h"
#include "content/scenes/KillPhraseList.h"
#include "content/scenes/KillScreenLayout.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/PauseMenuLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/app/GameplayHUD.h"
#include "game/app/GameplayMode.h"
#include "game/app/KillScreen.h"
#include "game/app/PauseMenu.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"
#include "MenuTestFixture.h"

namespace stackfall_test {
namespace {

using Stackfall::GameplayHudLayout;
using Stackfall::GameplayMode;

// The in-match interface of the real application scene over the first level.
class GameplayHudFlowTest : public MenuTestFixture {
protected:
    static constexpr const char* START_SCREEN = "GameRoot/UI/Gameplay/LevelStartScreen";

    static std::string Hud(const char* below) { return std::string(GameplayHudLayout::PATH) + "/" + below; }
    static std::string Pause(const char* below) {
        return std::string(Stackfall::PauseMenuLayout::PATH) + "/" + below;
    }
    GameplayMode* mode() const { return app()->gameplayMode.Get(); }

    // Level and racers are registered before the application starts, so that they are known when
    // the map marker loads the level.
    void PlayFirstLevel() {
        Stackfall::LevelScene::Register(SourceContent());
        Stackfall::RacerContent::Register();
        Start();
        EnterMap();
        ASSERT_TRUE(driver.Press(MarkerPath(MEADOWS, 1)));
        // Loading takes an unknown number of frames, so the loop waits for the screen itself and
        // gives up after 600.
        for (int i = 0; i < 600 && !driver.IsActive(START_SCREEN); ++i) Step(1);
        ASSERT_TRUE(driver.IsActive(START_SCREEN));
    }
    void BeginMatch() {
        ASSERT_TRUE(driver.Press(std::string(START_SCREEN) + "/StartButton"));
        for (int i = 0; i < 600 && !mode()->level()->matchInProgress; ++i) Step(1);
        ASSERT_TRUE(mode()->level()->matchInProgress);
    }
    // Looks at every source below the application's object, not just the interface's own, so a
    // clip played through an unexpected source is found too.
    bool AnySourcePlaying() const {
        for (engine::AudioSource* source : app()->gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) {
            if (source->isPlaying()) return true;
        }
        return false;
    }
};

TEST_F(GameplayHudFlowTest, PauseDuringTheStartScreenOrTheRespawnOfferDoesNothing) {
    PlayFirstLevel();
    ASSERT_TRUE(driver.IsActive(Hud(GameplayHudLayout::PAUSE_BUTTON)));
    // Calls the handler behind the button, so the refusal is shown to lie in the handler and not
    // in a covered button.
    mode()->hud->OnPausePressed();
    Step(2);
    EXPECT_TRUE(driver.IsActive(START_SCREEN));
    EXPECT_FALSE(driver.IsActive(Stackfall::PauseMenuLayout::PATH));
    BeginMatch();
    // Puts up the respawn offer by hand, without having to lose the match. The match is then
    // already paused when the pause press arrives.
    mode()->PauseMatch();
    mode()->ShowGameOverScreen();
    mode()->hud->OnPausePressed();
    Step(2);
    EXPECT_TRUE(driver.IsActive("GameRoot/UI/Gameplay/RespawnScreen"));
    EXPECT_FALSE(driver.IsActive(Stackfall::PauseMenuLayout::PATH));
}

TEST_F(GameplayHudFlowTest, ThePauseMenuFreezesTheMatchUntilItHasClosedAndExitRestoresTime) {
    PlayFirstLevel();
    BeginMatch();
    ASSERT_TRUE(driver.Press(Hud(GameplayHudLayout::PAUSE_BUTTON)));
    Step(1);
    ASSERT_TRUE(driver.IsActive(Stackfall::PauseMenuLayout::PATH));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // With sound on the press is heard, through the interface's own clip.
    EXPECT_EQ(app()->systemSoundSource->clip, mode()->hud->pauseSound);
    EXPECT_TRUE(app()->systemSoundSource->isPlaying());
    // With the time scale at 0 this must come out exactly equal after thirty frames, so no
    // tolerance is used.
    const float matchTime = mode()->level()->matchTime;
    Step(30);
    EXPECT_EQ(mode()->level()->matchTime, matchTime);
    ASSERT_TRUE(driver.Press(Pause(Stackfall::PauseMenuLayout::RESUME_BUTTON)));
    int frames = 0;
    // Time has to stay frozen on every frame of the closing menu, so its animation must run
    // although the time scale is 0. The match goes on only once the menu has stopped running.
    for (; frames < 300 && mode()->pauseMenu->IsRunning(); ++frames) {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        Step(1);
    }
    EXPECT_GT(frames, 1);  // the close animation ran first
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(mode()->level()->matchPaused);

    // Pauses again to leave by the other way out: exit, too, must bring the time scale back to 1,
    // or whatever runs next would stand still.
    ASSERT_TRUE(driver.Press(Hud(GameplayHudLayout::PAUSE_BUTTON)));
    Step(1);
    ASSERT_TRUE(driver.Press(Pause(Stackfall::PauseMenuLayout::EXIT_BUTTON)));
    for (int i = 0; i < 300 && mode()->IsRunning(); ++i) Step(1);
    EXPECT_FALSE(mode()->IsRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameplayHudFlowTest, WithTheSoundSwitchOffPauseAndResumeStartNoClip) {
    PlayFirstLevel();
    // Switched off before the match begins, so no sound started under the old setting is still
    // playing at the first check.
    app()->SetSoundOn(false);
    BeginMatch();
    ASSERT_TRUE(driver.Press(Hud(GameplayHudLayout::PAUSE_BUTTON)));
    for (int i = 0; i < 20; ++i) {
        // Checked before the first step, so a clip started by the press itself is caught as well.
        EXPECT_FALSE(AnySourcePlaying());
        Step(1);
    }
    ASSERT_TRUE(driver.Press(Pause(Stackfall::PauseMenuLayout::RESUME_BUTTON)));
    for (int i = 0; i < 60; ++i) {
        EXPECT_FALSE(AnySourcePlaying());
        Step(1);
    }
}

TEST_F(GameplayHudFlowTest, EveryRacerHasANamedTagAndOnlyTheHumansKillsShowTheBanner) {
    PlayFirstLevel();
    Stackfall::Level* level = mode()->level();
    auto* tags = mode()->hud->playerNames.Get();
    // Tags are matched to players by index, so the counts must agree before the loop below reads
    // both lists.
    ASSERT_EQ(tags->playerNames.Count(), static_cast<int>(level->players.size()));
    for (int i = 0; i < tags->playerNames.Count(); ++i) {
        EXPECT_EQ(tags->playerNames[i]->nameLabel->text(), level->players[static_cast<size_t>(i)]->playerName);
    }
    BeginMatch();
    Stackfall::PlayerCharacter* human = mode()->localPlayer();
    // Takes the second player unless that is the human, then the first, so the order of the
    // players does not matter.
    Stackfall::PlayerCharacter* rival = level->players[1].Get() == human ? level->players[0].Get()
                                                                           : level->players[1].Get();
    // The first argument is the one who dies and the second the one who gets the kill. Here the
    // human is the victim, so no banner may appear.
    mode()->OnPlayerDeath(human, rival, Stackfall::UI::KillScreen::KillMethod::Fall);
    EXPECT_FALSE(driver.IsActive(Stackfall::KillScreenLayout::PATH));
    mode()->OnPlayerDeath(rival, human, Stackfall::UI::KillScreen::KillMethod::Fall);
    EXPECT_TRUE(driver.IsActive(Stackfall::KillScreenLayout::PATH));
    const std::string phrase =
        driver.ReadText(std::string(Stackfall::KillScreenLayout::PATH) + "/" + Stackfall::KillScreenLayout::PHRASE_LABEL);
    EXPECT_FALSE(phrase.empty());
    // Two seconds are enough for the banner to go away by itself.
    Step(120);
    EXPECT_FALSE(driver.IsActive(Stackfall::KillScreenLayout::PATH));
}

TEST(KillPhraseListTest, TheGamesListCoversEveryKillOfBothKindsWithIconsAndABadListIsNamed) {
    const auto phrases = Stackfall::KillPhraseList::Phrases();
    EXPECT_TRUE(Stackfall::KillPhraseList::Check(phrases).empty());
    for (const auto& phrase : phrases) EXPECT_TRUE(phrase.sprite) << phrase.message;
    auto partial = phrases;
    // Takes away every self-inflicted phrase whose mask has bit 2 set, which leaves that one
    // combination without a phrase.
    std::erase_if(partial, [](const auto& p) { return p.selfInflicted && (p.methodMask & 2) != 0; });
    // An empty entry breaks three rules at once: no message, no method and no kind of kill.
    partial.push_back({});
    const auto problems = Stackfall::KillPhraseList::Check(partial);
    // Worked out after both edits, because removing phrases shifts the index of the added entry.
    const std::string last = "[" + std::to_string(partial.size() - 1) + "]";
    // Three problems come from the empty entry and one from the gap in coverage, which is reported
    // after the entries.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "kill phrases: " + last + ".message: empty");
    EXPECT_EQ(problems[1], "kill phrases: " + last + ".methodMask: names no way of dying");
    EXPECT_EQ(problems[2], "kill phrases: " + last + ": fits neither kind of kill");
    EXPECT_EQ(problems[3], "kill phrases: method 2: no self-inflicted phrase");
}

}  // namespace
}  // namespace stackfall_test
