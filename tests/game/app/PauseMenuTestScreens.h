/*
 * Assembles the screens under test in code, with the parts their logic touches and nothing for
 * looks. The small helpers create an object with its components, and the Build functions hang
 * these below a hidden screen object and connect them to its fields. Nothing is started here: a
 * test calls CustomStart on the returned screen. The tweeners are set to one short duration on
 * real time, so that tests can compute their waits and paused screens still move.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/ToggleButton.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/MessageBox.h"
#include "game/app/PauseMenu.h"
#include "game/app/SettingsScreen.h"

namespace stackfall_test {

// Builds the pause menu, the settings screen and the dialog the way a layout does, without the look:
// real-time slides and fades, switches on buttons, labels. Each screen counts its starts.
class PauseMenuTestScreens {
public:
    // Adds a start counter to a real screen without changing how it behaves. It lets a test tell
    // one long run from a restart, which IsRunning cannot show.
    template <class T>
    struct Counted : engine::Cloneable<Counted<T>, T> {
        int starts = 0;

    protected:
        void OnStartState(OrvexGameUtils::AppState* parentState) override {
            ++starts;
            // Passes the start on to the real screen, which would otherwise skip its own setup.
            T::OnStartState(parentState);
        }
    };
    using Settings = Counted<Stackfall::UI::SettingsScreen>;
    using Pause = Counted<Stackfall::UI::PauseMenu>;
    using Dialog = Counted<Stackfall::UI::MessageBox>;

    // Length of a slide or fade in seconds, 18 frames at 60 a second. Tests that wait 0.4 or 0.1
    // seconds rely on it, so a change here means changing those waits as well.
    static constexpr float SLIDE = 0.3f;

    static engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, parent->transform());
    }
    // Switches the object off before the caller adds a screen to it, so the screen's fields can be
    // filled before it is activated.
    static engine::GameObject* Hidden(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = Child(name, parent);
        go->SetActive(false);
        return go;
    }
    // A paused match holds the time scale at 0, where a tween on game time would never end and the
    // menu could neither open nor close. The tweener is therefore updated per frame with unscaled
    // time. It is returned so that calls can be nested.
    template <class Tw>
    static Tw* RealTime(Tw* tweener) {
        tweener->fixedUpdate = false;
        tweener->useUnscaledDeltaTime = true;
        tweener->duration = SLIDE;
        return tweener;
    }
    static OrvexGameUtils::PanelTweener* Panel(engine::GameObject* parent) {
        return RealTime(Child("Panel", parent)->AddComponent<OrvexGameUtils::PanelTweener>());
    }
    static OrvexGameUtils::GraphicColorTweener* Fade(engine::GameObject* parent) {
        engine::GameObject* go = Child("Background", parent);
        // Goes on the same object ahead of the tweener, which then has a graphic to colour.
        go->AddComponent<engine::Image>();
        return RealTime(go->AddComponent<OrvexGameUtils::GraphicColorTweener>());
    }
    static OrvexGameUtils::UI::ToggleButton* Toggle(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = Child(name, parent);
        // The switch shares its object with an image and a button, and both are added before it.
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        return go->AddComponent<OrvexGameUtils::UI::ToggleButton>();
    }
    static OrvexGameUtils::UniversalText* Universal(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = Child(name, parent);
        auto* text = go->AddComponent<OrvexGameUtils::UniversalText>();
        // The wrapper is given a plain text on its own object, the one kind of label these tests
        // read.
        text->plainText = go->AddComponent<engine::Text>();
        return text;
    }

    static Settings* BuildSettings(engine::GameObject* parent) {
        // The counting subclass is created, so code that reaches this screen through a base
        // pointer may cast it back to Settings.
        auto* screen = Hidden("SettingsScreen", parent)->AddComponent<Settings>();
        engine::GameObject* go = screen->gameObject();
        screen->panelTweener = Panel(go);
        screen->musicToggle = Toggle("MusicToggle", go);
        screen->soundToggle = Toggle("SoundToggle", go);
        screen->playerNameLabel = Child("PlayerName", go)->AddComponent<engine::Text>();
        screen->playerLevelLabel = Child("PlayerLevel", go)->AddComponent<engine::Text>();
        screen->versionLabel = Universal("Version", go);
        return screen;
    }
    static Pause* BuildPause(engine::GameObject* parent) {
        auto* menu = Hidden("PauseMenu", parent)->AddComponent<Pause>();
        menu->gradientTweener = Fade(menu->gameObject());
        menu->panelTweener = Panel(menu->gameObject());
        // The settings lie below the menu's object, not beside it, so they cannot be visible while
        // the menu is hidden.
        menu->settingsScreen = BuildSettings(menu->gameObject());
        return menu;
    }
    static Dialog* BuildDialog(engine::GameObject* parent) {
        auto* box = Hidden("MessageBox", parent)->AddComponent<Dialog>();
        engine::GameObject* go = box->gameObject();
        box->bgTweener = Fade(go);
        box->panelTweener = Panel(go);
        box->titleLabel = Universal("Title", go);
        box->msgLabel = Universal("Message", go);
        box->okButton = Child("OkButton", go)->AddComponent<engine::Button>();
        // Each label is a child of its button, so hiding the cancel button takes its text away
        // too.
        box->okLabel = Universal("Label", box->okButton->gameObject());
        box->cancalButton = Child("CancelButton", go)->AddComponent<engine::Button>();
        box->cancelLabel = Universal("Label", box->cancalButton->gameObject());
        return box;
    }
};

}  // namespace stackfall_test
