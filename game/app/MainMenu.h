#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/AppState.h"
#include "game/data/MapDefinition.h"
#include "game/data/User.h"

namespace Stackfall {

class GameApp;
class ShopScreen;
namespace UI {
class DailyCheckInScreen;
class MapListScreen;
class MapScreen;
class MessageBox;
class RankingScreen;
class SettingsScreen;
class TitleScreen;
}  // namespace UI

// The state between matches: owns the menu screens, one of which runs below it at a time, and the menu
// music, which follows the profile's music switch while the menu runs.
class MainMenu : public engine::Cloneable<MainMenu, OrvexGameUtils::AppState> {
public:
    using Action = std::function<void()>;

    MainMenu() = default;
    // A copy keeps the editor settings, not the subscription of the running menu.
    MainMenu(const MainMenu& other);

    engine::Ref<GameApp> game;
    engine::Ref<ShopScreen> shopScreen;
    engine::Ref<engine::Button> shopButton;
    std::shared_ptr<const engine::AudioClip> menuBgm;
    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<UI::MessageBox> msgBox;
    engine::Ref<UI::TitleScreen> titleScreen;
    engine::Ref<UI::MapScreen> mapScreen;
    engine::Ref<UI::SettingsScreen> settingsScreen;
    engine::Ref<UI::MapListScreen> mapListScreen;
    engine::Ref<UI::DailyCheckInScreen> giftScreen;
    engine::Ref<UI::RankingScreen> rankingScreen;

    void CustomStart(GameApp* app);
    void EnterTitleScreen();
    void EnterMapScreen() { EnterMapScreen(nullptr); }
    void EnterMapScreen(MapDefinition* mapDef);
    // EnterMapScreen() as a callback for the screens that lead back to the map; it does nothing once this
    // menu is gone.
    Action EnterMapScreenAction();
    void EnterMapList();
    // The shop on its skins page, and the wardrobe; onReturn is what their back buttons do.
    void EnterShop(Action onReturn);
    void EnterEditScreen(Action onReturn);
    void EnterSettings(Action goBackAction, Action returnAction);
    // The daily check-in, which leads back to the map.
    void EnterGiftScreen();
    void EnterRankingScreen();
    void ExitGame();

    engine::AudioSource* PlayBGM(const std::shared_ptr<const engine::AudioClip>& clip, bool loop);
    void OnSettingsChanged(User& user);

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    engine::EventToken settingsToken_;
};

}  // namespace Stackfall
