/*
 * Checks that the settings switches, the user profile and the saved settings stay in step, and
 * that the screen leaves properly. Two screens are built over the same profile, so a flip on one
 * leaves the other's switch stale until it is opened again. Open() and Close() drive a screen
 * through its slide, while the fixture counts two things: settings changes announced by the app,
 * and calls of the callback by which a screen leaves.
 */
#include <gtest/gtest.h>

#include "MatchScreenTestFixture.h"
#include "PauseMenuTestScreens.h"
#include "engine/core/Application.h"
#include "game/data/User.h"

namespace stackfall_test {
namespace {

using Screens = PauseMenuTestScreens;

// Two settings screens over one profile, as the main menu and the pause menu have them.
class SettingsScreenTest : public MatchScreenTestFixture {
protected:
    SettingsScreenTest() {
        menuSettings = Screens::BuildSettings(root);
        pauseSettings = Screens::BuildSettings(root);
        // The handler captures this fixture and the event is static, so the destructor has to
        // unsubscribe it; otherwise a later change would call into a dead object.
        token = Stackfall::GameApp::onUserSettingsChanged.Subscribe([this](Stackfall::User&) { ++changes; });
    }
    ~SettingsScreenTest() override { Stackfall::GameApp::onUserSettingsChanged.Unsubscribe(token); }

    void Open(Screens::Settings* screen) {
        screen->CustomStart(
            app,
            [this, screen] {
                // Ending the sub-state is the job of this callback, so `backs` tells how often the
                // screen asked to leave.
                ++backs;
                app->EndSubState();
            },
            nullptr);
        Seconds(0.4f);
    }
    void Close(Screens::Settings* screen) {
        screen->GoBack();
        // This outlasts the closing slide: a screen that is still there after 0.1 seconds is gone
        // after 0.4.
        Seconds(0.4f);
        ASSERT_FALSE(screen->IsRunning());
    }
    bool Clicking() const { return app->systemSoundSource->isPlaying(); }
    void Silence() {
        app->systemSoundSource->Stop();
        // The clip is dropped too, so a sound from an earlier step can't satisfy a later check.
        app->systemSoundSource->clip = nullptr;
    }

    Screens::Settings* menuSettings = nullptr;
    Screens::Settings* pauseSettings = nullptr;
    engine::EventToken token;
    int changes = 0;
    int backs = 0;
};

TEST_F(SettingsScreenTest, ItShowsTheProfileAndTheVersionAndTheSwitchesAsTheyStand) {
    user().playerName = "Ann";
    user().level = 7;
    user().musicOn = false;
    Open(menuSettings);
    EXPECT_TRUE(menuSettings->gameObject()->activeSelf());
    EXPECT_EQ(menuSettings->playerNameLabel->text(), "Ann");
    EXPECT_EQ(menuSettings->playerLevelLabel->text(), "Level 7");
    EXPECT_EQ(menuSettings->versionLabel->GetText(), "Version: " + engine::Application::version());
    EXPECT_FALSE(menuSettings->musicToggle->isOn());
    EXPECT_TRUE(menuSettings->soundToggle->isOn());
    // Setting the switches from the profile changes no setting.
    EXPECT_EQ(changes, 0);
}

TEST_F(SettingsScreenTest, EachFlipChangesTheProfileAtOnceWithItsSoundAndTheNextSaveKeepsIt) {
    Open(menuSettings);
    menuSettings->musicToggle->Toggle();
    EXPECT_FALSE(user().musicOn);
    EXPECT_EQ(LastSystemClip(), cancelSound.get());
    menuSettings->musicToggle->Toggle();
    EXPECT_TRUE(user().musicOn);
    EXPECT_EQ(LastSystemClip(), okSound.get());
    EXPECT_EQ(changes, 2);

    // Turning sound off is silent; turning it on is heard.
    Silence();
    menuSettings->soundToggle->Toggle();
    EXPECT_FALSE(user().soundOn);
    EXPECT_FALSE(Clicking());
    menuSettings->soundToggle->Toggle();
    EXPECT_TRUE(user().soundOn);
    EXPECT_EQ(LastSystemClip(), okSound.get());

    // The two flips above left music on, so this third one turns it off. Music and sound now
    // differ, and a save that mixed them up would show.
    menuSettings->musicToggle->Toggle();
    ASSERT_TRUE(app->SaveGame());
    const Stackfall::User saved = Stackfall::User::LoadSettings();
    EXPECT_FALSE(saved.musicOn);
    EXPECT_TRUE(saved.soundOn);
}

TEST_F(SettingsScreenTest, ReopenedScreensAttachTheirHandlersOnceAndEchoAFlipMadeOnTheOther) {
    Open(menuSettings);
    // Counted after the first opening, when the handlers are attached; a second opening that
    // attached them again would raise the number.
    const size_t listeners = menuSettings->musicToggle->onChanged.count();
    Close(menuSettings);
    Open(pauseSettings);
    pauseSettings->musicToggle->Toggle();
    EXPECT_FALSE(user().musicOn);
    Close(pauseSettings);

    // The stale switch follows the profile, with its sound but with no second change.
    Silence();
    // Forgets the flip made on the pause screen, so that only a change raised by reopening would
    // be counted.
    changes = 0;
    Open(menuSettings);
    EXPECT_FALSE(menuSettings->musicToggle->isOn());
    EXPECT_EQ(LastSystemClip(), cancelSound.get());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(menuSettings->musicToggle->onChanged.count(), listeners);

    menuSettings->musicToggle->Toggle();
    EXPECT_TRUE(user().musicOn);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(menuSettings->starts, 2);
}

TEST_F(SettingsScreenTest, GoBackPlaysTheCancelSoundAndLeavesOnceAfterTheSlide) {
    Open(menuSettings);
    menuSettings->GoBack();
    EXPECT_EQ(LastSystemClip(), cancelSound.get());
    Seconds(0.1f);
    // This press falls into the running slide and must not lead to a second call of the callback.
    menuSettings->GoBack();
    EXPECT_EQ(backs, 0);
    Seconds(0.3f);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(menuSettings->IsRunning());
    EXPECT_FALSE(menuSettings->gameObject()->activeSelf());

    // Without a slide it leaves at once.
    menuSettings->panelTweener = nullptr;
    Open(menuSettings);
    menuSettings->GoBack();
    // No time passes between GoBack() and this check, so the callback must have run inside the
    // call.
    EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace stackfall_test
