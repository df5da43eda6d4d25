#pragma once

#include "engine/core/Ref.h"
#include "framework/AppState.h"

namespace Stackfall {

class GameApp;
class MainMenu;

namespace UI {

// Base of the menu screens that run below the main menu: finds the root and the menu when it starts, and
// shows its scene object while it runs. Only its subclasses are placed in scenes.
class SimpleMainMenuScreen : public OrvexGameUtils::AppState {
public:
    GameApp* game() const;
    MainMenu* mainMenu() const;
    // Whether starting and exiting show and hide the screen's scene object.
    virtual bool autoDisableGameObject() const { return true; }

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    engine::Ref<GameApp> game_;
    engine::Ref<MainMenu> mainMenu_;
};

}  // namespace UI
}  // namespace Stackfall
