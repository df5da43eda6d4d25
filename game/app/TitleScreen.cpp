#include "game/app/TitleScreen.h"

#include <string>

#include "game/app/GameApp.h"
#include "game/app/MainMenu.h"

namespace Stackfall::UI {

void TitleScreen::CustomStart(OrvexGameUtils::AppState* parentState) {
    StartAsSubOrStandalone(this, parentState);
}

void TitleScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    SimpleMainMenuScreen::OnStartState(parentState);
    GameApp* app = game();
    if (!app) return;
    if (playerNameField && app->user()) playerNameField->SetText(app->user()->playerName);
    app->ShowBannerAd(OrvexGameUtils::AdManager::BOTTOM_CENTER);
}

void TitleScreen::OnExitState() {
    if (GameApp* app = game()) app->HideBannerAd();
    SimpleMainMenuScreen::OnExitState();
}

void TitleScreen::EnterMapScreen() {
    GameApp* app = game();
    if (app && app->AnalyticsOn()) {
        app->ClearAnalyticsParams();
        app->AddGameAndUserAnalyticsParams(GameApp::Full);
        app->SendAnalytics("StartGame");
    }
    if (app) app->PlayConfirmSound();
    OnEnteredPlayerName();
    if (MainMenu* menu = mainMenu()) menu->EnterMapScreen();
}

void TitleScreen::OnEnteredPlayerName() {
    engine::InputField* field = playerNameField.Get();
    if (!field) return;
    std::string name = field->text();
    if (name.empty()) name = User::defaultPlayerName();
    if (GameApp* app = game(); app && app->user()) app->user()->playerName = name;
    field->SetText(name);
}

}  // namespace Stackfall::UI
