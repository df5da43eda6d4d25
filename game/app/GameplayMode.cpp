/*
 * Runs one match as an application state: the start prepares the level, interface and input and
 * opens the start screen, and the exit restores time and volume and unloads the scene. The pause
 * menu and both shops open over the match by one shared path that hides the input and freezes
 * time, and close by another that reverses this. Through the host methods the level gets
 * commanders and reports deaths and the match's end. Advert requests keep their continuations in
 * fields until the overlay answers. CustomStart has to store the level and its description before
 * the state starts.
 */
#include "game/app/GameplayMode.h"

#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/GameObjectUtils.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameApp.h"
#include "game/app/GameplayHUD.h"
#include "game/app/MainMenu.h"
#include "game/app/PauseMenu.h"
#include "game/data/GameDatabase.h"
#include "game/data/LevelDefinition.h"
#include "game/data/User.h"
#include "game/level/Level.h"
#include "game/shop/CoinShopScreen.h"
#include "game/shop/ShopScreen.h"
#include "game/racers/PlayerCamera.h"
#include "game/racers/PlayerAICommander.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

using OrvexGameUtils::GameObjectUtils;

// The screens are held by their own types, which this mode never needs beyond being states below it.
template <class T>
GameplayMode::SubState* AsSubState(const engine::Ref<T>& ref) {
    // Looks the object up by its id, which needs no complete type for the screen here. An object
    // that is not a SubState gives null.
    return dynamic_cast<GameplayMode::SubState*>(engine::ObjectRegistry::Resolve(ref.id()));
}

void SetScreenActive(GameplayMode::SubState* screen, bool active) {
    GameObjectUtils::SetGameObjectActive(screen, active);
}

// Takes a continuation out of its field before it runs, so that one it sets anew is kept.
void RunAndClear(GameplayMode::Action& field) {
    GameplayMode::Action action = std::move(field);
    // A moved-from field need not be empty, so it is set to null by hand; otherwise a later call
    // could run the old continuation again.
    field = nullptr;
    if (action) action();
}

}  // namespace

// ---- Screens below the mode ----

GameplayMode* GameplayMode::SubState::gameplay() const { return gameplay_.Get(); }

void GameplayMode::SubState::OnStartState(OrvexGameUtils::AppState* parentState) {
    GameAppState::OnStartState(parentState);
    // The mode is found before the object is switched on, so that components which run on enabling
    // can already reach it through gameplay().
    gameplay_ = FindParentStateByType<GameplayMode>();
    gameObject()->SetActive(true);
}

void GameplayMode::SubState::OnExitState() {
    // Switched off before the base class exits, in the reverse order of the start.
    gameObject()->SetActive(false);
    GameAppState::OnExitState();
}

// ---- The mode ----

GameplayMode::GameplayMode(const GameplayMode& other)
    : engine::Cloneable<GameplayMode, OrvexGameUtils::AppState>(other),
      ILevelHost(other),
      levelLabelFormat(other.levelLabelFormat),
      hud(other.hud),
      inputRig(other.inputRig),
      killScreen(other.killScreen),
      pauseMenu(other.pauseMenu),
      levelStartScreen(other.levelStartScreen),
      victoryScreen(other.victoryScreen),
      lossScreen(other.lossScreen),
      gameOverScreen(other.gameOverScreen),
      commanderFactory(other.commanderFactory) {}

GameApp* GameplayMode::game() const { return game_.Get(); }
Level* GameplayMode::level() const { return level_.Get(); }
PlayerCharacter* GameplayMode::localPlayer() const { return localPlayer_.Get(); }

void GameplayMode::CustomStart(GameApp* app, Level* level, const LevelDescription* levelDesc) {
    // Stored before a running match exits, which then works only from the scene it remembered.
    game_ = app;
    level_ = level;
    levelDesc_ = levelDesc;
    if (!levelDesc || !level) {
        engine::Log::Error("NULL Level! Not starting!");
        return;
    }
    StartAsSubOrStandalone(this, app);
}

std::string GameplayMode::GetCurLevelLabel() const {
    if (!levelDesc_) return "";
    return engine::Log::FormatArgs(levelLabelFormat, levelDesc_->GetLabel());
}

void GameplayMode::OnInitComponent() {
    OrvexGameUtils::AppState::OnInitComponent();
    if (UI::GameplayHUD* shown = hud.Get()) shown->InitComponent();
}

void GameplayMode::OnStartState(OrvexGameUtils::AppState* parentState) {
    OrvexGameUtils::AppState::OnStartState(parentState);
    // The screens are switched off before this mode's own object is switched on, so that one left
    // active in the scene is not enabled along with it.
    SetScreenActive(AsSubState(victoryScreen), false);
    SetScreenActive(AsSubState(lossScreen), false);
    SetScreenActive(AsSubState(levelStartScreen), false);
    GameObjectUtils::SetGameObjectActive(pauseMenu.Get(), false);
    SetScreenActive(AsSubState(gameOverScreen), false);
    gameObject()->SetActive(true);
    // Recorded now, because a later CustomStart overwrites levelDesc_ before this match exits, and
    // the exit must deal with this match's scene rather than the next one's.
    RememberLoadedScene();
    GameApp* app = game();
    if (app) app->HideBannerAd();
    // Applied once by hand, since the subscription below reports only later changes.
    ApplySoundSwitch();
    engine::Ref<GameplayMode> self(this);
    settingsToken_ = GameApp::onUserSettingsChanged.Subscribe([self](User&) {
        if (GameplayMode* mode = self.Get()) mode->ApplySoundSwitch();
    });
    if (Level* lvl = level()) {
        // The level is prepared before the interface, because InitHUD reads the level's local
        // player.
        lvl->InitForGameplay(this);
        // The level's own camera shows the match, whatever else a scene left enabled.
        if (PlayerCamera* follow = lvl->playerCam.Get(); follow && follow->cam) {
            engine::Camera* cam = follow->cam.Get();
            cam->gameObject()->SetTag(engine::Camera::MAIN_CAMERA_TAG);
            cam->SetEnabled(true);
        }
    }
    if (UI::GameplayHUD* shown = hud.Get()) {
        shown->InitHUD(this);
        shown->ShowHUD(true);
    }
    ShowInputRig(true);
    if (app && app->AnalyticsOn() && levelDesc_) {
        // The shared map is emptied first, so that parameters left by another screen do not travel
        // with this event.
        app->ClearAnalyticsParams();
        app->AddGameAndUserAnalyticsParams(GameApp::Basic);
        app->SendAnalytics("Level Start", "Level", levelDesc_->GetDisplayedLevelNum());
    }
    // Comes last, so that the start screen opens over a level, interface and input that are ready.
    EnterStartScreen();
}

void GameplayMode::OnExitState() {
    GameApp::onUserSettingsChanged.Unsubscribe(settingsToken_);
    OrvexGameUtils::AppState::OnExitState();
    // If another level has already replaced this match's scene, nothing is loaded here; loading
    // the empty scene then would throw the new level away.
    if (IsLoadedSceneStillLoaded()) engine::SceneManager::LoadScene(engine::SceneManager::EMPTY_SCENE);
    loadedSceneRoot_ = nullptr;
    ShowInputRig(false);
    if (UI::KillScreen* banner = killScreen.Get()) banner->Hide();
    // A match left while paused must not leave the menus frozen, nor silent.
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    gameObject()->SetActive(false);
}

void GameplayMode::RememberLoadedScene() {
    // Both fields are cleared first, so that an early return leaves no scene to unload instead of
    // the one from the match before.
    loadedScene_.clear();
    loadedSceneRoot_ = nullptr;
    const LevelDefinition* def = levelDesc_ ? levelDesc_->levelDef.Get() : nullptr;
    if (!def) return;
    engine::Scene* scene = engine::SceneManager::GetSceneByName(def->sceneName);
    if (!scene) return;
    loadedScene_ = def->sceneName;
    if (scene->rootCount() > 0) loadedSceneRoot_ = scene->GetRoot(0);
}

// The name alone is not enough, because the same level may have been loaded again under the same
// name. The reference to the first root turns empty once the old scene's objects are destroyed,
// which tells the two apart. A scene without roots counts as no longer loaded.
bool GameplayMode::IsLoadedSceneStillLoaded() const {
    return !loadedScene_.empty() && static_cast<bool>(loadedSceneRoot_);
}

void GameplayMode::ShowInputRig(bool shown) {
    engine::TouchControlsRig* rig = inputRig.Get();
    if (!rig) return;
    if (shown) {
        // Showing also switches the object on, in case it was left off. Hiding goes through the
        // rig's own Hide and leaves the object's active state alone here.
        rig->gameObject()->SetActive(true);
        rig->Show();
    } else {
        rig->Hide();
    }
}

// Effect sounds of the match follow the profile's switch as the interface clicks do.
void GameplayMode::ApplySoundSwitch() {
    const User* user = GetUser();
    // The whole condition stands before the question mark: a missing profile or sound on gives
    // volume 1, and sound off gives 0.
    engine::AudioListener::SetVolume(!user || user->soundOn ? 1.0f : 0.0f);
}

// ---- The match's screens ----

void GameplayMode::EnterStartScreen() {
    // RestartLevel also comes through here after a result screen, when OnMatchEnd has hidden the
    // interface and the input, so both are shown again.
    if (UI::GameplayHUD* shown = hud.Get()) shown->ShowHUD(true);
    ShowInputRig(true);
    StartSubState(AsSubState(levelStartScreen));
}

// The common gate for the pause menu and both shops. matchPaused rules out a match that is already
// frozen, and the sub-state test rules out screens such as the start and result screens, which
// open without PauseMatch.
bool GameplayMode::CanPauseMatch() const {
    const Level* lvl = level();
    return IsRunning() && lvl && lvl->matchInProgress && !lvl->matchPaused && !IsSubStateRunning();
}

void GameplayMode::ShowPauseMenu() {
    UI::PauseMenu* menu = pauseMenu.Get();
    if (!menu || !CanPauseMatch()) return;
    // Reached only after the menu is known to exist and the match can be paused. Freezing earlier
    // could leave the match stopped with no screen to resume it.
    OpenScreenOverMatch();
    // The interface's own pause clip stands in for the confirm click when it has one: one source plays both.
    const UI::GameplayHUD* shown = hud.Get();
    if (GameApp* app = game(); app && !(shown && shown->pauseSound)) app->PlayConfirmSound();
    engine::Ref<GameplayMode> self(this);
    menu->CustomStart(this, [self] {
        if (GameplayMode* mode = self.Get()) mode->OnExitPauseMenu();
    });
}

void GameplayMode::OnExitPauseMenu() {
    CloseScreenOverMatch();
}

void GameplayMode::OpenScreenOverMatch() {
    ShowInputRig(false);
    PauseMatch();
}

void GameplayMode::CloseScreenOverMatch() {
    // The screen ends before time runs again, so the match does not move on beneath it. Once the
    // flag is cleared too, CanPauseMatch allows the next screen.
    EndSubState();
    ResumeMatch();
    ShowInputRig(true);
}

// The coin screen runs over the frozen match; like the pause menu it opens only over a match in progress,
// so the start screen or the respawn offer is never replaced by it and lost.
void GameplayMode::ShowCoinShop() {
    GameApp* app = game();
    CoinShopScreen* screen = app ? app->coinShopScreen.Get() : nullptr;
    if (!screen || !CanPauseMatch()) return;
    OpenScreenOverMatch();
    engine::Ref<GameplayMode> self(this);
    // The screen belongs to the application root but is started with this mode as its parent, so
    // the EndSubState in CloseScreenOverMatch is what ends it.
    screen->CustomStart(this, [self] {
        if (GameplayMode* mode = self.Get()) mode->OnExitShop();
    });
}

void GameplayMode::EnterGameplayShop(PowerUpType) {
    GameApp* app = game();
    ShopScreen* shop = app ? app->shopScreen.Get() : nullptr;
    if (!shop || !CanPauseMatch()) return;
    OpenScreenOverMatch();
    if (app->AnalyticsOn()) {
        app->ClearAnalyticsParams();
        app->AddGameAndUserAnalyticsParams(GameApp::Basic);
        // Adds the level number and match time to the common parameters, so the event shows when
        // in the match the shop was opened.
        AddGameplayrAnalyticsParams();
        app->SendAnalytics("Enter Gameplay Shop");
    }
    engine::Ref<GameplayMode> self(this);
    shop->StartInShopMode(this, ShopScreen::Page::Items, [self] {
        if (GameplayMode* mode = self.Get()) mode->OnExitShop();
    });
}

void GameplayMode::OnExitShop() {
    CloseScreenOverMatch();
}

void GameplayMode::ExitGameplay() {
    GameApp* app = game();
    if (app && app->mainMenu) app->mainMenu->CustomStart(app);
}

void GameplayMode::GetBackToMapScreen() {
    GameApp* app = game();
    if (!app || !app->mainMenu) return;
    // The map and the menu are copied into locals before the menu starts, so nothing after that
    // call depends on this mode's fields, even if starting the menu ends the match.
    MapDefinition* map = levelDesc_ ? levelDesc_->mapDef : nullptr;
    engine::Ref<MainMenu> menu = app->mainMenu;
    menu->CustomStart(app);
    menu->EnterMapScreen(map);
}

void GameplayMode::ShowResultScreen(bool win) {
    // Unlike the pause menu and the shops, a result screen does not freeze time; only the input is
    // taken away.
    ShowInputRig(false);
    if (SubState* screen = win ? AsSubState(victoryScreen) : AsSubState(lossScreen)) StartSubState(screen);
}

void GameplayMode::ShowGameOverScreen() {
    if (SubState* screen = AsSubState(gameOverScreen)) StartSubState(screen);
}

void GameplayMode::RestartLevel() {
    Level* lvl = level();
    if (!lvl) return;
    // The level is reset before the start screen opens, so that the screen appears over the fresh
    // match and not over the finished one.
    lvl->ResetLevel();
    EnterStartScreen();
}

void GameplayMode::LoadNextLevel(OrvexGameUtils::AppState* parentState) {
    GameApp* app = game();
    if (!app || !app->user() || !levelDesc_) return;
    const int next = levelDesc_->globalId + 1;
    const GameDatabase* data = app->data.get();
    // levelDescList is indexed by the global id. With 10 levels, id 8 leads to entry 9, while id 9
    // gives 10, which equals the count, so the player returns to the map. An empty entry also
    // leads to the map.
    if (data && next >= 0 && next < data->levelCount() && data->levelDescList[next]) {
        app->StartLevel(parentState, data->levelDescList[next]);
        return;
    }
    GetBackToMapScreen();
}

void GameplayMode::PauseMatch() {
    Level* lvl = level();
    if (!lvl) return;
    // The flag and the time scale change together. The flag keeps a second screen from opening,
    // and a scale of 0 stops the engine's scaled time, so a screen over the match cannot count on
    // scaled time for its own timing.
    lvl->matchPaused = true;
    engine::Time::SetTimeScale(0.0f);
}

void GameplayMode::ResumeMatch() {
    Level* lvl = level();
    if (!lvl) return;
    lvl->matchPaused = false;
    engine::Time::SetTimeScale(1.0f);
}

// ---- Adverts ----

// The overlay calls back only while this mode lives.
void GameplayMode::ViewAd(AdOverlay* overlay, SubState* subState, OrvexGameUtils::AdManager::AdType adType,
                          void (GameplayMode::*onSuccess)(), void (GameplayMode::*onFailure)(), bool skipAllowed) {
    // Turns the two member handlers into callbacks that resolve the mode when they run. The
    // overlay is used without a test, so a caller must check it first, as both callers do.
    engine::Ref<GameplayMode> self(this);
    auto callBack = [self](void (GameplayMode::*handler)()) {
        return [self, handler] {
            if (GameplayMode* mode = self.Get()) (mode->*handler)();
        };
    };
    overlay->ViewAd(subState, adType, callBack(onSuccess), callBack(onFailure), skipAllowed);
}

void GameplayMode::WatchRewardedVideoAd(SubState* subState, Action onSuccess, Action onFailure) {
    GameApp* app = game();
    AdOverlay* overlay = app ? app->adOverlay.Get() : nullptr;
    // The advert already under way keeps its own continuations; this request fails on its own.
    if (overlay && overlay->IsRunning()) {
        app->PlayBlockedSound();
        if (onFailure) onFailure();
        return;
    }
    // Stored before the test for adverts, because OnVideoAdFailed takes the failure continuation
    // from its field.
    onVideAdEnded_ = std::move(onSuccess);
    onVideoAdFailure_ = std::move(onFailure);
    if (!overlay || !app->ads || !app->ads->adsOn()) {
        OnVideoAdFailed();
        return;
    }
    ViewAd(overlay, subState, OrvexGameUtils::AdManager::VideoAd, &GameplayMode::OnVideoAdCompleted,
           &GameplayMode::OnVideoAdFailed, false);
}

void GameplayMode::OnVideoAdCompleted() {
    GameApp* app = game();
    // Only one of the two continuations may run. The other is dropped beforehand and not
    // afterwards, because the one that runs may request another advert and store new
    // continuations, which a later clearing would lose.
    onVideoAdFailure_ = nullptr;
    if (app) {
        app->PlayConfirmSound();
        // The profile is told by the same call as for an interstitial, so a rewarded video counts
        // there as a watched advert too.
        if (User* user = app->user()) user->OnInterstitialAdWatched();
    }
    RunAndClear(onVideAdEnded_);
}

void GameplayMode::OnVideoAdFailed() {
    if (GameApp* app = game()) app->PlayBlockedSound();
    onVideAdEnded_ = nullptr;
    RunAndClear(onVideoAdFailure_);
}

void GameplayMode::DisplayInterstitialAdIfNeeded(SubState* subState, Action onInterstitialEnd) {
    GameApp* app = game();
    AdOverlay* overlay = app ? app->adOverlay.Get() : nullptr;
    // Skipped while another advert is under way, which keeps its own continuation.
    if (overlay && overlay->IsRunning()) {
        if (onInterstitialEnd) onInterstitialEnd();
        return;
    }
    // Every path from here on ends in this continuation, whether the advert is shown, fails or is
    // not due, so a caller can put its next step there. An empty one is skipped.
    onInterstitialEnd_ = std::move(onInterstitialEnd);
    User* user = app ? app->user() : nullptr;
    if (!user || !overlay || !app->ads || !user->ShouldDisplayInterstitialAd() || !app->ads->adsOn()) {
        RunAndClear(onInterstitialEnd_);
        return;
    }
    // The profile picks between the two interstitial kinds, and this is asked only after it has
    // said that an advert is due.
    const auto adType = user->ShouldDisplayNonSkippableInterstitialAd() ? OrvexGameUtils::AdManager::InterstitialNoSkip
                                                                        : OrvexGameUtils::AdManager::Interstitial;
    ViewAd(overlay, subState, adType, &GameplayMode::OnInterstitialReturned, &GameplayMode::OnInterstitialFailed,
           true);
}

void GameplayMode::OnInterstitialReturned() {
    // The profile is updated before the continuation runs, so that a further advert check made
    // from there already takes this advert into account.
    if (User* user = GetUser()) user->OnInterstitialAdWatched();
    RunAndClear(onInterstitialEnd_);
}

// The profile's counters stay, so the next check asks again.
void GameplayMode::OnInterstitialFailed() { RunAndClear(onInterstitialEnd_); }

// ---- Analytics ----

void GameplayMode::AddGameplayrAnalyticsParams() {
    // Only adds to the shared map; the caller must send the event afterwards. A missing level or
    // description leaves its parameter out.
    GameApp* app = game();
    if (!app) return;
    if (levelDesc_) app->AddAnalyticsParam("Match.Level", levelDesc_->GetDisplayedLevelNum());
    if (Level* lvl = level()) app->AddAnalyticsParam("Match.Time", lvl->matchTime);
}

void GameplayMode::SendMatchEnd(bool win) {
    GameApp* app = game();
    if (!app || !app->AnalyticsOn()) return;
    // Cleared before the match's values are added, because SendAnalytics sends whatever the map
    // holds at that moment.
    app->ClearAnalyticsParams();
    app->AddGameAndUserAnalyticsParams(GameApp::Basic);
    AddGameplayrAnalyticsParams();
    if (win) {
        app->SendAnalytics("Level Complete");
        return;
    }
    PlayerCharacter* human = localPlayer();
    // The value is true only for a dead local player, which tells a loss by death from a loss
    // while still alive. Without a local player it is false.
    app->SendAnalytics("Level Failed", "Player.Dead", human && human->isDead);
}

// ---- The level's host ----

GameDatabase* GameplayMode::GetGameDatabase() const {
    GameApp* app = game();
    return app ? app->data.get() : nullptr;
}

User* GameplayMode::GetUser() const {
    GameApp* app = game();
    return app ? app->user() : nullptr;
}

void GameplayMode::AssignCommander(PlayerCharacter* chara, const LevelDefinition::PlayerDefinition* def) {
    if (!chara) return;
    // The factory is asked first and may answer null to decline. After that, a null definition
    // means the human player, and a given one means a computer racer configured from def->ai.
    if (PlayerCommanderBase* chosen = commanderFactory ? commanderFactory(chara, def) : nullptr) {
        chara->AssignCommander(chosen);
    } else if (!def) {
        chara->MakeLocalPlayer();
    } else {
        chara->MakeAIControllerPlayer()->ApplyConfig(def->ai);
    }
}

void GameplayMode::SetLocalPlayer(PlayerCharacter* player) {
    if (localPlayer_.Get() == player) return;
    // The old racer gives up the profile before the new one gets it, so the two do not hold it
    // together. When A is replaced by B, A is given null, B is given the user, and then the
    // interface follows B. Passing null only detaches A.
    if (PlayerCharacter* old = localPlayer_.Get()) old->AssignUser(nullptr);
    localPlayer_ = player;
    if (player) player->AssignUser(GetUser());
    if (UI::GameplayHUD* shown = hud.Get()) shown->InitForPlayer(player);
}

void GameplayMode::OnPlayerDeath(PlayerCharacter*, PlayerCharacter* aggressor, UI::KillScreen::KillMethod killMethod) {
    UI::KillScreen* banner = killScreen.Get();
    const Level* lvl = level();
    // The banner is for kills made by the local player in a running match. The aggressor is tested
    // for null first, because with no local player set a null aggressor would equal localPlayer()
    // and pass.
    if (!aggressor || aggressor != localPlayer() || !banner || !lvl || !lvl->matchInProgress) return;
    banner->DisplayKillBurn(killMethod, true);
}

void GameplayMode::OnMatchEnd(PlayerCharacter* winner) {
    // A missing winner counts as a loss, as does a win by another racer.
    const bool win = winner && winner->isLocalPlayer;
    SendMatchEnd(win);
    ShowResultScreen(win);
    if (UI::GameplayHUD* shown = hud.Get()) shown->ShowHUD(false);
    // The profile is told of the end for wins and losses alike, after the result screen has been
    // started.
    if (GameApp* app = game(); app && app->user()) app->user()->OnLevelEnded();
}

}  // namespace Stackfall
