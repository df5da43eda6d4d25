/*
 * Loads the music and sound switches from the profile, shows the name, level and version, and
 * slides the panel in and out. At each start the switches are set first and the handlers attached
 * after, and a flip then passes from the toggle's event to the GameApp setter. Where to go next is
 * the opener's choice: GoBack runs the action given to CustomStart.
 */
#include "game/app/SettingsScreen.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "game/app/GameApp.h"

namespace Stackfall::UI {

using OrvexGameUtils::UI::ToggleButton;

namespace {
// The two ends of the slide: the panel enters from BELOW and goes back there.
constexpr engine::Vector3 SHOWN = {0.0f, 0.0f, 0.0f};
constexpr engine::Vector3 BELOW = {0.0f, -1.0f, 0.0f};

// After the switch has changed: turning sound off therefore plays nothing, turning it on is heard.
void PlayFlipSound(GameApp& app, bool state) {
    if (state) {
        app.PlayConfirmSound();
    } else {
        app.PlayCancelSound();
    }
}
}  // namespace

// The fields are listed by hand, so a new editor field must be added here or a copy comes up with
// its default. The tokens are left out on purpose: an unset token is what lets the copy attach its
// own handlers.
SettingsScreen::SettingsScreen(const SettingsScreen& other)
    : engine::Cloneable<SettingsScreen, GameAppState>(other),
      panelTweener(other.panelTweener),
      musicToggle(other.musicToggle),
      soundToggle(other.soundToggle),
      playerNameLabel(other.playerNameLabel),
      playerLevelLabel(other.playerLevelLabel),
      versionLabel(other.versionLabel),
      versionFormat(other.versionFormat) {}

void SettingsScreen::CustomStart(OrvexGameUtils::AppState* parentState, Action goBack, Action returnToThis) {
    goBackAction = std::move(goBack);
    returnAction = std::move(returnToThis);
    StartAsSubOrStandalone(this, parentState);
}

void SettingsScreen::OnInitComponent() {
    GameAppState::OnInitComponent();
    if (panelTweener) panelTweener->InitComponent();
    if (OrvexGameUtils::UniversalText* label = versionLabel.Get()) {
        label->InitComponent();
        label->SetText(engine::Log::FormatArgs(versionFormat, engine::Application::version()));
    }
}

void SettingsScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    gameObject()->SetActive(true);
    GameAppState::OnStartState(parentState);
    InitComponent();
    goingBack_ = false;
    if (panelTweener) panelTweener->TweenFromTo(BELOW, SHOWN);
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    // Without a user the switches stay as they are, and no handlers are attached until a later
    // start finds one.
    if (!user) return;
    // A switch flipped on the other settings screen is echoed to the handlers already attached here.
    if (ToggleButton* toggle = musicToggle.Get()) {
        toggle->InitComponent();
        toggle->SetIsOn(user->musicOn);
    }
    if (ToggleButton* toggle = soundToggle.Get()) {
        toggle->InitComponent();
        toggle->SetIsOn(user->soundOn);
    }
    // Comes after the switches are set, so that loading the stored state on the first visit
    // reaches no handler of this screen.
    AttachToggleHandlers();
    if (playerNameLabel) playerNameLabel->SetText(user->playerName);
    if (playerLevelLabel) playerLevelLabel->SetText(engine::Log::FormatArgs("Level {0}", user->level));
}

void SettingsScreen::OnExitState() {
    gameObject()->SetActive(false);
    GameAppState::OnExitState();
}

void SettingsScreen::OnDestroyComponent() {
    // The subscriptions last as long as the screen, not one visit, so they come off here and not
    // in OnExitState.
    if (ToggleButton* toggle = musicToggle.Get()) toggle->onChanged.Unsubscribe(musicToken_);
    if (ToggleButton* toggle = soundToggle.Get()) toggle->onChanged.Unsubscribe(soundToken_);
    GameAppState::OnDestroyComponent();
}

// Once for the life of the screen: handlers attached on every visit would flip a setting and play its
// sound once per visit so far.
void SettingsScreen::AttachToggleHandlers() {
    // The handlers look the screen up through this Ref at each flip, so a flip that comes after
    // the screen is gone does nothing.
    engine::Ref<SettingsScreen> self(this);
    if (ToggleButton* toggle = musicToggle.Get(); toggle && !musicToken_.IsSet()) {
        musicToken_ = toggle->onChanged.Subscribe([self](bool state) {
            if (SettingsScreen* screen = self.Get()) screen->OnMusicToggled(state);
        });
    }
    if (ToggleButton* toggle = soundToggle.Get(); toggle && !soundToken_.IsSet()) {
        soundToken_ = toggle->onChanged.Subscribe([self](bool state) {
            if (SettingsScreen* screen = self.Get()) screen->OnSoundToggled(state);
        });
    }
}

void SettingsScreen::OnMusicToggled(bool state) {
    GameApp* app = game();
    if (!app) return;
    app->SetMusicOn(state);
    PlayFlipSound(*app, state);
}

void SettingsScreen::OnSoundToggled(bool state) {
    GameApp* app = game();
    if (!app) return;
    app->SetSoundOn(state);
    PlayFlipSound(*app, state);
}

void SettingsScreen::GoBack() {
    if (goingBack_ || !IsRunning()) return;
    // Stays set until the next OnStartState, which covers the whole slide-out.
    goingBack_ = true;
    if (GameApp* app = game()) app->PlayCancelSound();
    engine::Ref<SettingsScreen> self(this);
    // If the screen is gone or no longer running when the slide is over, the opener's action is
    // not called.
    auto leave = [self] {
        SettingsScreen* screen = self.Get();
        if (!screen || !screen->IsRunning()) return;
        // A copy: the action may start this screen again and replace its own field.
        Action action = screen->goBackAction;
        if (action) action();
    };
    if (OrvexGameUtils::PanelTweener* panel = panelTweener.Get()) {
        panel->TweenTo(BELOW, leave);
    } else {
        leave();
    }
}

void SettingsScreen::ReturnToThisScreen() {
    // Copied because the action may start this screen again and overwrite returnAction while it is
    // running.
    Action action = returnAction;
    if (action) action();
}

}  // namespace Stackfall::UI
