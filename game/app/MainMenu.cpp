/*
 * Runs the menu state and the moves between its screens. Starting it begins the music if the
 * profile allows it, listens for settings changes, resets the time scale, hides the other screens
 * and opens the title screen. The Enter methods do nothing when their screen is not set; otherwise
 * they start it with this menu as parent, several passing callbacks that lead back. Those
 * callbacks and the settings listener hold the menu through a Ref and check it when they run.
 * Exiting stops the music and drops the listener.
 */
#include "game/app/MainMenu.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/GameObjectUtils.h"
#include "game/app/DailyCheckInScreen.h"
#include "game/app/GameApp.h"
#include "game/app/MapListScreen.h"
#include "game/app/MapScreen.h"
#include "game/app/MessageBox.h"
#include "game/app/RankingScreen.h"
#include "game/app/SettingsScreen.h"
#include "game/app/TitleScreen.h"
#include "game/shop/ShopScreen.h"

namespace Stackfall {

using OrvexGameUtils::GameObjectUtils;

// settingsToken_ is left out, so that a copy which exits cannot unsubscribe the listener of the
// menu it was made from.
MainMenu::MainMenu(const MainMenu& other)
    : engine::Cloneable<MainMenu, OrvexGameUtils::AppState>(other),
      game(other.game),
      shopScreen(other.shopScreen),
      shopButton(other.shopButton),
      menuBgm(other.menuBgm),
      bgmSource(other.bgmSource),
      msgBox(other.msgBox),
      titleScreen(other.titleScreen),
      mapScreen(other.mapScreen),
      settingsScreen(other.settingsScreen),
      mapListScreen(other.mapListScreen),
      giftScreen(other.giftScreen),
      rankingScreen(other.rankingScreen) {}

void MainMenu::CustomStart(GameApp* app) {
    game = app;
    OrvexGameUtils::AppState::StartAsSubOrStandalone(this, app);
}

void MainMenu::OnStartState(OrvexGameUtils::AppState* parentState) {
    OrvexGameUtils::AppState::OnStartState(parentState);
    gameObject()->SetActive(true);
    User* user = game ? game->user() : nullptr;
    // Music needs a clip, a source and a user with music on; without a user the menu starts
    // silent.
    if (menuBgm && user && user->musicOn && bgmSource) PlayBGM(menuBgm, true);
    engine::Ref<MainMenu> self(this);
    // The token is overwritten on every start, so each start has to be paired with an OnExitState
    // that releases the previous subscription.
    settingsToken_ = GameApp::onUserSettingsChanged.Subscribe([self](User& changed) {
        if (MainMenu* menu = self.Get()) menu->OnSettingsChanged(changed);
    });
    // A match left while frozen must not leave the menu frozen.
    engine::Time::SetTimeScale(1.0f);
    // All of these are hidden before the title screen opens, so that a screen left active earlier
    // does not show beside it.
    GameObjectUtils::SetGameObjectActive(settingsScreen.Get(), false);
    GameObjectUtils::SetGameObjectActive(rankingScreen.Get(), false);
    GameObjectUtils::SetGameObjectActive(shopScreen.Get(), false);
    GameObjectUtils::SetGameObjectActive(mapScreen.Get(), false);
    GameObjectUtils::SetGameObjectActive(mapListScreen.Get(), false);
    GameObjectUtils::SetGameObjectActive(giftScreen.Get(), false);
    EnterTitleScreen();
}

void MainMenu::OnExitState() {
    OrvexGameUtils::AppState::OnExitState();
    if (bgmSource) bgmSource->Stop();
    gameObject()->SetActive(false);
    GameApp::onUserSettingsChanged.Unsubscribe(settingsToken_);
}

void MainMenu::EnterTitleScreen() {
    if (titleScreen) titleScreen->CustomStart(this);
}

void MainMenu::EnterMapScreen(MapDefinition* mapDef) {
    UI::MapScreen* screen = mapScreen.Get();
    if (!screen) return;
    // Set before the sub-state starts, because MapScreen::OnStartState reads it. A null map
    // replaces the one shown last and makes the screen choose by the player's progress.
    screen->curMapDef = mapDef;
    StartSubState(screen);
}

MainMenu::Action MainMenu::EnterMapScreenAction() {
    engine::Ref<MainMenu> self(this);
    return [self] {
        if (MainMenu* menu = self.Get()) menu->EnterMapScreen();
    };
}

void MainMenu::EnterMapList() {
    UI::MapListScreen* screen = mapListScreen.Get();
    if (!screen) return;
    // The return action has to be in place before the screen starts; it replaces the one from an
    // earlier visit.
    screen->onReturn = EnterMapScreenAction();
    StartSubState(screen);
}

void MainMenu::EnterShop(Action onReturn) {
    if (ShopScreen* shop = shopScreen.Get()) shop->StartInShopMode(this, ShopScreen::Page::Skins, std::move(onReturn));
}

void MainMenu::EnterEditScreen(Action onReturn) {
    if (ShopScreen* shop = shopScreen.Get()) shop->StartInEditMode(this, std::move(onReturn));
}

void MainMenu::EnterSettings(Action goBackAction, Action returnAction) {
    if (settingsScreen) settingsScreen->CustomStart(this, std::move(goBackAction), std::move(returnAction));
}

void MainMenu::EnterGiftScreen() {
    if (giftScreen) giftScreen->CustomStart(this, EnterMapScreenAction());
}

void MainMenu::EnterRankingScreen() {
    if (rankingScreen) rankingScreen->CustomStart(this);
}

void MainMenu::ExitGame() {
    if (game) game->Exit();
}

// Returns the source now playing the clip, or null when clip or source is missing; in that case
// whatever was playing goes on. The source ignores a listener pause, so the music continues while
// other audio is paused.
engine::AudioSource* MainMenu::PlayBGM(const std::shared_ptr<const engine::AudioClip>& clip, bool loop) {
    engine::AudioSource* source = bgmSource.Get();
    if (!clip || !source) return nullptr;
    source->Stop();
    source->clip = clip;
    source->ignoreListenerPause = true;
    source->loop = loop;
    source->Play();
    return source;
}

void MainMenu::OnSettingsChanged(User& user) {
    engine::AudioSource* source = bgmSource.Get();
    // The event also arrives for changes that have nothing to do with music. Acting only when
    // playback and switch disagree keeps the track from restarting at its beginning.
    if (!source || source->isPlaying() == user.musicOn) return;
    if (user.musicOn) {
        PlayBGM(menuBgm, true);
    } else {
        source->Stop();
    }
}

}  // namespace Stackfall
