#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/AnalyticsValue.h"
#include "framework/AppState.h"
#include "framework/ads/AdManager.h"
#include "game/data/GameDatabase.h"
#include "game/data/MapDefinition.h"
#include "game/data/User.h"

namespace Stackfall {

class AdOverlay;
class CoinShopScreen;
class GameplayMode;
class Level;
class LevelLoader;
class MainMenu;
class ShopScreen;
class VirtualProductPurchaseScreen;

// The root of the application-state chain and the owner of the services every screen uses: the content
// database, the player's profile, adverts, interface sounds, the sound and music switches, saving and
// analytics. There is one for the life of the process; its scene object, with every screen below it,
// survives scene loads. The profile is written only when the application goes to the background and when
// the root exits.
class GameApp : public engine::Cloneable<GameApp, OrvexGameUtils::AppState> {
public:
    enum UserParamMask { Basic = 0, CoinDetails = 2, ItemDetails = 4, Full = 6 };
    using LevelDescription = MapDefinition::LevelDescription;
    using AnalyticsParams = std::map<std::string, engine::AnalyticsValue>;

    // The registered root: the first one initialised.
    static GameApp* main();
    // Raised after the sound or music switch changes.
    static inline engine::Event<User&> onUserSettingsChanged;

    GameApp() = default;
    // A copy keeps the editor settings; the profile, the analytics parameters and the registration stay.
    GameApp(const GameApp& other);

    engine::Ref<engine::AudioSource> systemSoundSource;
    std::shared_ptr<const engine::AudioClip> okSound;
    std::shared_ptr<const engine::AudioClip> cancelSound;
    std::shared_ptr<const engine::AudioClip> blockedSound;
    std::shared_ptr<const engine::AudioClip> messageBoxOpenSound;
    std::shared_ptr<GameDatabase> data;
    engine::Ref<OrvexGameUtils::AdManager> ads;
    engine::Ref<MainMenu> mainMenu;
    engine::Ref<AdOverlay> adOverlay;
    engine::Ref<VirtualProductPurchaseScreen> virtualProductPurchaseScreen;
    engine::Ref<ShopScreen> shopScreen;
    engine::Ref<CoinShopScreen> coinShopScreen;
    engine::Ref<LevelLoader> levelLoader;
    engine::Ref<GameplayMode> gameplayMode;

    User* user() const { return user_.get(); }
    AnalyticsParams analyticsParams;

    // Navigation.
    void EnterMainMenu();
    void EnterMainMenuInMapScreen(LevelDescription* levelDesc);
    // Loads the level below parentState and starts its match; an invalid description is logged and leaves
    // the running states as they were.
    void StartLevel(OrvexGameUtils::AppState* parentState, const LevelDescription* levelDesc);
    void Exit();

    // Sounds and settings.
    engine::AudioSource* PlaySystemSoundEffect(const std::shared_ptr<const engine::AudioClip>& clip);
    void PlayConfirmSound() { PlaySystemSoundEffect(okSound); }
    void PlayCancelSound() { PlaySystemSoundEffect(cancelSound); }
    void PlayBlockedSound() { PlaySystemSoundEffect(blockedSound); }
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    // Writes the profile. A failure is logged as one error line naming the file and the reason, so callers
    // may leave the result alone.
    bool SaveGame();
    // The save at the root's exit failed: this run's progress is lost, which the process reports.
    bool exitSaveFailed() const { return exitSaveFailed_; }

    // Analytics.
    bool AnalyticsOn() const { return true; }
    void ClearAnalyticsParams() { analyticsParams.clear(); }
    void AddAnalyticsParam(const std::string& paramName, const engine::AnalyticsValue& paramVal);
    void AddGameAndUserAnalyticsParams(UserParamMask mask);
    void SendAnalytics(const std::string& eventName, const std::string& paramName0 = "",
                       const engine::AnalyticsValue& paramVal0 = {}, const std::string& paramName1 = "",
                       const engine::AnalyticsValue& paramVal1 = {}, const std::string& paramName2 = "",
                       const engine::AnalyticsValue& paramVal2 = {});

    // Banner adverts.
    bool AreAdsEnabled() const;
    void ShowBannerAd(OrvexGameUtils::AdManager::BannerAdPos pos);
    void HideBannerAd();

    void Update() override { OnUpdateState(); }
    void FixedUpdate() override { OnFixedUpdateState(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { EndState(); }

protected:
    void StartGameplay(Level* level, const LevelDescription* levelDesc);
    void OnInitComponent() override;
    void OnDestroyComponent() override { EndState(); }
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    static engine::Ref<GameApp>& Registered();

    std::unique_ptr<User> user_;
    bool exitSaveFailed_ = false;
};

}  // namespace Stackfall
