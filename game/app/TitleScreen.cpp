/*
 * Shows the stored name and a banner advert while the title runs, and takes the banner down at
 * exit. Play stores the typed name and hands over to the main menu, while the coin shop and the
 * message box run as states below this one. The callbacks given to those two hold a Ref and test
 * it when they fire.
 */
#include "game/app/TitleScreen.h"

#include <string>

#include "framework/GameObjectUtils.h"
#include "game/app/GameApp.h"
#include "game/app/MainMenu.h"
#include "game/app/MessageBox.h"
#include "game/shop/CoinShopScreen.h"

namespace Stackfall::UI {

void TitleScreen::OnInitComponent() {
    SimpleMainMenuScreen::OnInitComponent();
    // Hidden here however the scene left it, until DisplayMessageBox starts it.
    OrvexGameUtils::GameObjectUtils::SetGameObjectActive(msgBox.Get(), false);
}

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
        // Cleared first, so that parameters left from an earlier event do not go out with this
        // one.
        app->ClearAnalyticsParams();
        app->AddGameAndUserAnalyticsParams(GameApp::Full);
        app->SendAnalytics("StartGame");
    }
    if (app) app->PlayConfirmSound();
    // Stores the field here too, so a name typed but not confirmed is in the profile before the
    // map screen opens.
    OnEnteredPlayerName();
    if (MainMenu* menu = mainMenu()) menu->EnterMapScreen();
}

void TitleScreen::EnterCoinScreen() {
    GameApp* app = game();
    CoinShopScreen* screen = app ? app->coinShopScreen.Get() : nullptr;
    if (!screen) return;
    app->PlayConfirmSound();
    engine::Ref<TitleScreen> self(this);
    screen->CustomStart(this, [self] {
        if (TitleScreen* title = self.Get()) title->EndSubState();
    });
}

void TitleScreen::OnEnteredPlayerName() {
    engine::InputField* field = playerNameField.Get();
    if (!field) return;
    std::string name = field->text();
    // Tests for no characters at all, so a name made of spaces is kept.
    if (name.empty()) name = User::defaultPlayerName();
    if (GameApp* app = game(); app && app->user()) app->user()->playerName = name;
    field->SetText(name);
}

void TitleScreen::DisplayMessageBox() {
    MessageBox* box = msgBox.Get();
    if (!box || box->IsRunning() || !IsRunning()) return;
    engine::Ref<TitleScreen> self(this);
    // Each answer opens its own dialog on the same box, once the question has closed.
    auto answer = [self](const char* title, const char* msg) {
        // Both texts are held as bare pointers, so they must outlive the question; string literals
        // do.
        return [self, title, msg] {
            TitleScreen* screen = self.Get();
            MessageBox* dialog = screen ? screen->msgBox.Get() : nullptr;
            if (dialog && screen->IsRunning()) dialog->CustomStart(screen, title, msg, "OK", nullptr);
        };
    };
    box->CustomStart(this, "Big question", "Is this working?", "Yes", answer("HURRAY!", "Cool!"), "No",
                     answer("Not working!", "It's a shame!"));
}

}  // namespace Stackfall::UI
