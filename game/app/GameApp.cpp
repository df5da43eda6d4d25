/*
 * Starts the application from one registered root, which loads the profile, switches off the
 * screens below it and opens the main menu, then serves those screens for the rest of the run. A
 * level start goes through the level loader, whose callback hands the loaded level to the gameplay
 * mode. Changes to the sound and music switches stay in memory and raise an event; SaveGame writes
 * them on a pause and when the state exits. Analytics parameters gather in one shared map, which
 * SendAnalytics empties after sending.
 */
#include "game/app/GameApp.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "framework/GameObjectUtils.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameplayMode.h"
#include "game/app/LevelLoader.h"
#include "game/app/MainMenu.h"
#include "game/shop/CoinShopScreen.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/VirtualProductPurchaseScreen.h"

namespace Stackfall {

namespace {

constexpr int TARGET_FRAME_RATE = 60;

}  // namespace

// The function-local static is built on first use, so the registration is ready whichever
// component asks for it first.
engine::Ref<GameApp>& GameApp::Registered() {
    static engine::Ref<GameApp> registered;
    return registered;
}

GameApp* GameApp::main() {
    return Registered().Get();
}

GameApp::GameApp(const GameApp& other)
    : engine::Cloneable<GameApp, OrvexGameUtils::AppState>(other),
      systemSoundSource(other.systemSoundSource),
      okSound(other.okSound),
      cancelSound(other.cancelSound),
      blockedSound(other.blockedSound),
      messageBoxOpenSound(other.messageBoxOpenSound),
      data(other.data),
      ads(other.ads),
      mainMenu(other.mainMenu),
      adOverlay(other.adOverlay),
      virtualProductPurchaseScreen(other.virtualProductPurchaseScreen),
      shopScreen(other.shopScreen),
      coinShopScreen(other.coinShopScreen),
      levelLoader(other.levelLoader),
      gameplayMode(other.gameplayMode) {}

// ---- Start-up and shutdown ----

void GameApp::OnInitComponent() {
    OrvexGameUtils::AppState::OnInitComponent();
    GameApp* registered = main();
    // A second root destroys its own object and returns here, before it can load another profile
    // or touch the screens.
    if (registered && registered != this) {
        // The first root stays the only one.
        engine::Object::Destroy(gameObject());
        return;
    }
    // Registered before the rest of the set-up, so that main() already finds this root while the
    // database, adverts and screens are initialised.
    Registered() = this;
    // Without the database no profile is created: user_ stays null, so OnExitState has nothing to
    // save and does not report a failed save.
    if (!data) {
        engine::Log::Error("Game database not present!");
        engine::Application::Quit();
        return;
    }
    data->Init();
    user_ = std::make_unique<User>(User::LoadSettings());
    using OrvexGameUtils::GameObjectUtils;
    GameObjectUtils::SetGameObjectActive(gameplayMode.Get(), false);
    GameObjectUtils::SetGameObjectActive(shopScreen.Get(), false);
    GameObjectUtils::SetGameObjectActive(adOverlay.Get(), false);
    GameObjectUtils::SetGameObjectActive(levelLoader.Get(), false);
    GameObjectUtils::SetGameObjectActive(coinShopScreen.Get(), false);
    GameObjectUtils::SetGameObjectActive(virtualProductPurchaseScreen.Get(), false);
    if (ads) {
        ads->InitComponent();
        ads->InitAds();
    }
    // Inactive now, and started by screens before the engine would ever enable them.
    if (adOverlay) adOverlay->InitComponent();
    if (virtualProductPurchaseScreen) virtualProductPurchaseScreen->InitComponent();
    // The root has no parent state, so it starts itself. This comes last because starting opens
    // the main menu, which may use the adverts and screens set up above.
    OnStartState(nullptr);
}

void GameApp::OnStartState(OrvexGameUtils::AppState* parentState) {
    engine::Object::DontDestroyOnLoad(gameObject());
    OrvexGameUtils::AppState::OnStartState(parentState);
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    if (mainMenu) mainMenu->CustomStart(this);
}

void GameApp::OnExitState() {
    engine::Log::Warning("App Exit");
    OrvexGameUtils::AppState::OnExitState();
    if (user_) exitSaveFailed_ = !SaveGame();
    // Events of the last moments would otherwise die with the process.
    engine::Analytics::Flush();
    engine::Log::Warning("App Exit : done!");
}

// A mobile system may end an application in the background without another call, so the save
// happens as the pause begins. The flush runs on resuming too.
void GameApp::OnApplicationPause(bool paused) {
    // A failure is logged; the next pause or the exit tries again.
    if (paused) (void)SaveGame();
    engine::Analytics::Flush();
}

// ---- Navigation ----

void GameApp::EnterMainMenu() {
    if (mainMenu) mainMenu->CustomStart(this);
}

void GameApp::EnterMainMenuInMapScreen(LevelDescription* levelDesc) {
    if (!mainMenu) return;
    // The menu is started before it is sent to the map screen. Without a description the map
    // screen is given a null map.
    mainMenu->CustomStart(this);
    mainMenu->EnterMapScreen(levelDesc ? levelDesc->mapDef : nullptr);
}

void GameApp::StartLevel(OrvexGameUtils::AppState* parentState, const LevelDescription* levelDesc) {
    LevelLoader* loader = levelLoader.Get();
    if (!loader || !levelDesc || !levelDesc->IsValid()) {
        engine::Log::Error("Invalid level desc!!\n");
        return;
    }
    // The load may finish after this root is gone, so the callback holds a Ref and checks it. The
    // description is captured as a plain pointer and must outlive the load.
    engine::Ref<GameApp> self(this);
    auto onLoaded = [self, levelDesc](Level* level) {
        if (GameApp* app = self.Get()) app->StartGameplay(level, levelDesc);
    };
    loader->CustomStart(parentState, levelDesc, onLoaded, nullptr);
}

void GameApp::StartGameplay(Level* level, const LevelDescription* levelDesc) {
    if (gameplayMode) gameplayMode->CustomStart(this, level, levelDesc);
}

void GameApp::Exit() {
    // Ending the state first lets OnExitState save the profile and flush analytics before the
    // engine is asked to quit.
    EndState();
    engine::Application::Quit();
}

// ---- Sounds and settings ----

engine::AudioSource* GameApp::PlaySystemSoundEffect(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip || !user_ || !user_->soundOn) return nullptr;
    engine::AudioSource* source = systemSoundSource.Get();
    if (!source) return nullptr;
    // One source plays all the interface sounds, so a new clip takes the place of the one before
    // it, and the caller gets that shared source back.
    source->clip = clip;
    source->Play();
    return source;
}

void GameApp::SetSoundOn(bool on) {
    // Setting the value already held raises no event, so subscribers run only on a real change.
    // The new value is not written here; the next pause or exit saves it.
    if (!user_ || user_->soundOn == on) return;
    user_->soundOn = on;
    onUserSettingsChanged.Raise(*user_);
}

void GameApp::SetMusicOn(bool on) {
    if (!user_ || user_->musicOn == on) return;
    user_->musicOn = on;
    onUserSettingsChanged.Raise(*user_);
}

bool GameApp::SaveGame() {
    // A missing profile counts as a failure but logs nothing. OnExitState tests for the profile
    // first, so it does not take this case for lost progress.
    if (!user_) return false;
    FileReplacer file(User::defaultFilePath());
    if (user_->SaveSettings(file)) return true;
    engine::Log::Error("Could not save the profile to {0}: {1}\n", file.target(), file.error());
    return false;
}

// ---- Analytics ----

void GameApp::AddAnalyticsParam(const std::string& paramName, const engine::AnalyticsValue& paramVal) {
    // An empty name or a none value is dropped, so SendAnalytics can pass on the pairs its caller
    // left out. A repeated name overwrites the earlier value.
    if (paramName.empty() || paramVal.isNone()) return;
    analyticsParams[paramName] = paramVal;
}

void GameApp::AddGameAndUserAnalyticsParams(UserParamMask mask) {
    AddAnalyticsParam("Game.Ver", engine::Application::version());
    if (!user_) return;
    AddAnalyticsParam("User.Coins", user_->coins);
    AddAnalyticsParam("User.Progress", user_->level);
}

void GameApp::SendAnalytics(const std::string& eventName, const std::string& paramName0,
                            const engine::AnalyticsValue& paramVal0, const std::string& paramName1,
                            const engine::AnalyticsValue& paramVal1, const std::string& paramName2,
                            const engine::AnalyticsValue& paramVal2) {
    // The common parameters go in first, so an event's own parameter of the same name wins. Values
    // a caller added beforehand are sent too, and the clearing at the end keeps them out of the
    // next event.
    AddGameAndUserAnalyticsParams(Basic);
    AddAnalyticsParam(paramName0, paramVal0);
    AddAnalyticsParam(paramName1, paramVal1);
    AddAnalyticsParam(paramName2, paramVal2);
    engine::Analytics::CustomEvent(eventName, analyticsParams);
    analyticsParams.clear();
}

// ---- Banner adverts ----

bool GameApp::AreAdsEnabled() const {
    return ads && user_;
}

void GameApp::ShowBannerAd(OrvexGameUtils::AdManager::BannerAdPos pos) {
    OrvexGameUtils::AdManager* manager = ads.Get();
    if (!manager) return;
    // Without a profile, a request to show a banner hides the current one instead.
    if (!user_) {
        manager->HideBanner();
        return;
    }
    manager->ShowBanner(pos);
}

void GameApp::HideBannerAd() {
    if (ads) ads->HideBanner();
}

}  // namespace Stackfall
