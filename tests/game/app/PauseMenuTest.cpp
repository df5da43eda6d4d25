/*
 * Runs the pause menu over a real match, from freezing the game to resuming it, leaving it or
 * visiting the settings. The states are nested: the app runs the mode, the mode runs the menu and
 * the menu runs the settings, so ending an outer one ends those inside it. While paused the time
 * scale is 0 and the slides run on real time. Each slide lasts 0.3 seconds, which the waits are
 * chosen around.
 */
#include <gtest/gtest.h>

#include "MatchScreenTestFixture.h"
#include "PauseMenuTestScreens.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "game/app/MainMenu.h"

namespace stackfall_test {
namespace {

using Screens = PauseMenuTestScreens;

class PauseMenuTest : public MatchScreenTestFixture {
protected:
    PauseMenuTest() {
        menu = Screens::BuildPause(mode->gameObject());
        engine::GameObject* menuObject = Make("MainMenu", root);
        menuObject->SetActive(false);
        // Leaving the match needs a main menu to go to.
        app->mainMenu = menuObject->AddComponent<Stackfall::MainMenu>();
    }

    // What the gameplay mode's pause does: freeze the match and open the menu with its return action.
    void Pause() {
        // The match is frozen before the menu starts, so the menu opens with game time already
        // standing still.
        mode->PauseMatch();
        engine::Ref<Stackfall::GameplayMode> owner(mode);
        menu->CustomStart(mode, [this, owner] {
            ++returns;
            // The action may be run after the mode has gone, so the reference is tested first. The
            // return is counted either way.
            if (owner) owner->OnExitPauseMenu();
        });
    }

    Screens::Pause* menu = nullptr;
    int returns = 0;
};

TEST_F(PauseMenuTest, ResumeUnfreezesTheMatchOnlyWhenTheCloseAnimationHasEndedAndOnlyOnce) {
    StartMatch();
    Pause();
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(0.5f);  // the slide-in runs on real time although game time stands still
    EXPECT_FALSE(menu->panelTweener->enabled());

    menu->OnResumePressed();
    EXPECT_EQ(LastSystemClip(), cancelSound.get());
    Seconds(0.1f);
    // Presses while it closes change nothing: one close, one return.
    app->systemSoundSource->clip = nullptr;
    menu->OnResumePressed();
    menu->OnExitPressed();
    menu->OnSettingsPressed();
    EXPECT_EQ(LastSystemClip(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(level->matchPaused);
    // Together with the 0.1 seconds above this passes the 0.3 second slide; the match goes on only
    // now.
    Seconds(0.3f);

    EXPECT_EQ(returns, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(level->matchPaused);
    EXPECT_FALSE(menu->IsRunning());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(mode->GetSubState(), nullptr);
    EXPECT_TRUE(mode->IsRunning());

    // The next pause starts afresh.
    Pause();
    // The closing mark from the first run must be cleared, or the reused menu would ignore its
    // buttons.
    EXPECT_FALSE(menu->isClosing());
    Seconds(0.5f);
    menu->OnResumePressed();
    Seconds(0.5f);
    EXPECT_EQ(returns, 2);
}

TEST_F(PauseMenuTest, ExitLeavesTheMatchOnceAndTheMenuRunsAtNormalTime) {
    StartMatch();
    Pause();
    Seconds(0.5f);
    menu->OnExitPressed();
    // Leaving takes effect within the first press, with no slide, so the second finds a menu that
    // has already ended.
    menu->OnExitPressed();
    EXPECT_EQ(LastSystemClip(), okSound.get());
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_FALSE(menu->IsRunning());
    EXPECT_TRUE(app->mainMenu->IsRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The return action belongs to resuming. Here the mode restores the time scale itself as it
    // ends.
    EXPECT_EQ(returns, 0);
}

TEST_F(PauseMenuTest, WithoutAGameplayModeExitClosesTheMenuItself) {
    Screens::Pause* alone = Screens::BuildPause(root);
    alone->autoClose = true;
    // The parent is the app, not a gameplay mode, so there is no match to leave and the menu
    // slides out as on a resume, with no return action to call.
    alone->CustomStart(app, nullptr);
    Seconds(0.5f);
    alone->OnExitPressed();
    EXPECT_TRUE(alone->IsRunning());
    Seconds(0.5f);
    EXPECT_FALSE(alone->IsRunning());
    EXPECT_EQ(app->GetSubState(), nullptr);
}

TEST_F(PauseMenuTest, SettingsPressedTwiceDuringTheSlideOpenThemOnceAndBackBringsTheCardBack) {
    StartMatch();
    Pause();
    // The cast holds because BuildPause puts the counting subclass here.
    auto* settings = static_cast<Screens::Settings*>(menu->settingsScreen.Get());
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    Seconds(0.5f);

    menu->OnSettingsPressed();
    Seconds(0.1f);
    menu->OnSettingsPressed();
    menu->OnResumePressed();
    // The settings wait for the card to slide out. At 0.1 seconds it is still on its way, and by
    // 0.35 it has gone.
    EXPECT_FALSE(settings->IsRunning());
    Seconds(0.25f);
    EXPECT_TRUE(settings->IsRunning());
    // Leaves plenty of time for a second start to happen, had the repeated press been stored.
    Seconds(1.0f);
    EXPECT_EQ(settings->starts, 1);
    EXPECT_EQ(menu->GetSubState(), settings);
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    settings->GoBack();
    // Going back takes two slides in turn: the settings leave first, then the card returns, and
    // each wait covers one of them.
    Seconds(0.35f);
    EXPECT_FALSE(settings->IsRunning());
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_TRUE(menu->IsRunning());
    Seconds(0.35f);
    EXPECT_FALSE(menu->panelTweener->enabled());
    EXPECT_EQ(menu->panelTweener->endVal, engine::Vector3(0.0f, 0.0f, 0.0f));

    // The card takes presses again.
    menu->OnResumePressed();
    Seconds(0.5f);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, LeavingTheMatchWhileTheSettingsShowEndsThemWithTheMenu) {
    StartMatch();
    Pause();
    // Pressed with no wait after opening: a card that is still sliding in already takes presses,
    // unlike one sliding out.
    menu->OnSettingsPressed();
    Seconds(0.5f);
    ASSERT_TRUE(menu->settingsScreen->IsRunning());
    // No frames follow, so the whole chain from the mode down to the settings has to end within
    // this call.
    mode->ExitGameplay();
    EXPECT_FALSE(menu->settingsScreen->IsRunning());
    EXPECT_FALSE(menu->IsRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, WithTheSoundSwitchOffPauseSettingsAndResumeStartNoClip) {
    StartMatch();
    app->SetSoundOn(false);
    // Looks through all sources of the audio system, so a sound started outside the system speaker
    // is caught too.
    auto anyPlaying = [] {
        for (const engine::AudioSource* source : engine::AudioSystem::Current().sources()) {
            if (source->isPlaying()) return true;
        }
        return false;
    };
    Pause();
    EXPECT_FALSE(anyPlaying());
    Seconds(0.5f);
    menu->OnSettingsPressed();
    Seconds(0.7f);
    EXPECT_FALSE(anyPlaying());
    // Toggled twice, so the switch is tried both ways and ends as it began.
    menu->settingsScreen->musicToggle->Toggle();
    menu->settingsScreen->musicToggle->Toggle();
    menu->settingsScreen->GoBack();
    EXPECT_FALSE(anyPlaying());
    // Covers the settings sliding out and the card sliding in, 0.6 seconds together.
    Seconds(0.7f);
    menu->OnResumePressed();
    Seconds(0.5f);
    EXPECT_FALSE(anyPlaying());
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(LastSystemClip(), nullptr);
}

}  // namespace
}  // namespace stackfall_test
