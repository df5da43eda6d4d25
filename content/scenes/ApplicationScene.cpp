#include "content/scenes/ApplicationScene.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/AdOverlayLayout.h"
#include "content/scenes/CoinShopScreenLayout.h"
#include "content/scenes/DailyCheckInScreenLayout.h"
#include "content/scenes/GameplayHudLayout.h"
#include "content/scenes/KillScreenLayout.h"
#include "content/scenes/LevelStartScreenLayout.h"
#include "content/scenes/LoadingScreenLayout.h"
#include "content/scenes/LossScreenLayout.h"
#include "content/scenes/MapListScreenLayout.h"
#include "content/scenes/MapScreenLayout.h"
#include "content/scenes/MessageBoxLayout.h"
#include "content/scenes/PauseMenuLayout.h"
#include "content/scenes/PurchaseScreenLayout.h"
#include "content/scenes/RankingScreenLayout.h"
#include "content/scenes/RespawnScreenLayout.h"
#include "content/scenes/SettingsScreenLayout.h"
#include "content/scenes/ShopCardLayout.h"
#include "content/scenes/ShopScreenLayout.h"
#include "content/scenes/TitleScreenLayout.h"
#include "content/scenes/VictoryScreenLayout.h"
#include "content/templates/MapPictureTemplate.h"
#include "content/templates/MenuSounds.h"
#include "content/templates/UiKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/TouchControlsRig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdManager.h"
#include "game/ads/AdOverlay.h"
#include "game/app/DailyCheckInScreen.h"
#include "game/app/GameApp.h"
#include "game/app/GameplayHUD.h"
#include "game/app/KillScreen.h"
#include "game/app/GameplayMode.h"
#include "game/app/LevelLoader.h"
#include "game/app/LevelStartScreen.h"
#include "game/app/LossScreen.h"
#include "game/app/MainMenu.h"
#include "game/app/MapListScreen.h"
#include "game/app/MapScreen.h"
#include "game/app/MessageBox.h"
#include "game/app/PauseMenu.h"
#include "game/app/RankingScreen.h"
#include "game/app/PauseShortcuts.h"
#include "game/app/RespawnScreen.h"
#include "game/app/SettingsScreen.h"
#include "game/app/TitleScreen.h"
#include "game/app/VictoryScreen.h"
#include "game/data/GameDatabaseLoader.h"
#include "game/racers/PlayerCharacter.h"
#include "game/shop/CoinShopScreen.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/VirtualProductPurchaseScreen.h"

// The route steering joins from the match work; until its file is in the tree computer racers stand still.

#ifndef STACKFALL_CONTENT_DIR
#define STACKFALL_CONTENT_DIR "content"
#endif

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using Palette = UiKit::Palette;

constexpr engine::Vector2 REFERENCE_RESOLUTION = {1080.0f, 1920.0f};

std::shared_ptr<GameDatabase> LoadDatabase(const std::filesystem::path& folder) {
    auto database = std::make_shared<GameDatabase>();
    std::vector<std::string> errors;
    if (GameDatabaseLoader::Load(folder, *database, errors)) {
        for (size_t i = 0; i < database->maps.size(); ++i) {
            MapPictureTemplate::Publish(database->maps[i], static_cast<int>(i));
        }
        ShopCardLayout::PublishIcons(*database);
        return database;
    }
    for (const std::string& error : errors) engine::Log::Error("{0}\n", error);
    return nullptr;
}

engine::AudioSource* Speaker(const std::string& name, GameObject* parent) {
    auto* source = GameObject::Create(name, parent->transform())->AddComponent<engine::AudioSource>();
    // Music starts when the menu gives it its clip, also before the source is first enabled.
    source->playOnAwake = true;
    return source;
}

GameObject* BuildCanvas(GameObject* root) {
    GameObject* ui = GameObject::Create("UI", root->transform());
    UiKit::RectOf(ui)->SetSizeDelta(REFERENCE_RESOLUTION);
    auto* canvas = ui->AddComponent<engine::Canvas>();
    canvas->referenceResolution = REFERENCE_RESOLUTION;
    canvas->matchWidthOrHeight = 0.5f;
    return ui;
}

MainMenu* BuildMainMenu(GameObject* canvas, engine::AudioSource* music) {
    GameObject* go = UiKit::Fill("MainMenu", canvas);
    go->SetActive(false);
    // The sky belongs to the menus: during a match the level shows behind its screens.
    ApplicationScene::BuildBackground(go);
    auto* menu = go->AddComponent<MainMenu>();
    menu->bgmSource = music;
    menu->menuBgm = MenuSounds::MenuMusic();
    menu->titleScreen = TitleScreenLayout::Build(go);
    menu->mapScreen = MapScreenLayout::Build(go);
    menu->mapListScreen = MapListScreenLayout::Build(go);
    menu->rankingScreen = RankingScreenLayout::Build(go, menu);
    menu->giftScreen = DailyCheckInScreenLayout::Build(go);
    menu->settingsScreen = SettingsScreenLayout::Build(go);
    // Last, so the dialog draws over every menu screen.
    menu->msgBox = MessageBoxLayout::Build(go);
    menu->titleScreen->msgBox = menu->msgBox;
    return menu;
}

// The mode's object is the parent of its screens; the rig sits below them, so their backgrounds take
// the presses meant for them and the stick gets none while a screen shows. The in-match interface comes
// first, under every screen, and the kill banner over it; the pause menu is last, over everything.
GameplayMode* BuildGameplayMode(GameObject* canvas) {
    engine::TouchControlsRig* rig = engine::TouchControlsRig::Create(canvas->transform());
    rig->Hide();
    GameObject* go = UiKit::Fill("Gameplay", canvas);
    auto* mode = go->AddComponent<GameplayMode>();
    mode->inputRig = rig;
    mode->hud = GameplayHudLayout::Build(go);
    mode->killScreen = KillScreenLayout::Build(go);
    mode->levelStartScreen = LevelStartScreenLayout::Build(go);
    mode->gameOverScreen = RespawnScreenLayout::Build(go);
    mode->victoryScreen = VictoryScreenLayout::Build(go);
    mode->lossScreen = LossScreenLayout::Build(go);
    mode->pauseMenu = PauseMenuLayout::Build(go);
    go->SetActive(false);
    return mode;
}

}  // namespace

std::filesystem::path ApplicationScene::DefaultContentFolder() {
    if (const char* folder = std::getenv("STACKFALL_CONTENT_DIR"); folder && *folder) return folder;
    // An installed game keeps its content in share/stackfall beside its bin folder, wherever the prefix is;
    // a game run from its build tree has no such folder and reads the sources' content.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "stackfall";
        if (std::filesystem::is_regular_file(installed / "data" / "database.json", error)) return installed;
    }
    return STACKFALL_CONTENT_DIR;
}

void ApplicationScene::BuildBackground(GameObject* canvas) {
    GameObject* background = UiKit::Fill("Background", canvas);
    UiKit::Paint(background, Palette::SKY_BOTTOM, 0.0f)->raycastTarget = false;
    constexpr int BANDS = 12;
    for (int i = 0; i < BANDS; ++i) {
        const float t = static_cast<float>(i) / (BANDS - 1);
        const float height = REFERENCE_RESOLUTION.y / BANDS;
        GameObject* band =
            UiKit::Anchored("Band" + std::to_string(i), background, {0.5f, 1.0f},
                            {0.0f, -height * static_cast<float>(i)}, {REFERENCE_RESOLUTION.x, height});
        UiKit::RectOf(band)->SetAnchorMin({0.0f, 1.0f});
        UiKit::RectOf(band)->SetAnchorMax({1.0f, 1.0f});
        UiKit::RectOf(band)->SetSizeDelta({0.0f, height + 1.0f});
        UiKit::Paint(band, Color::Lerp(Palette::SKY_TOP, Palette::SKY_BOTTOM, t), 0.0f)->raycastTarget =
            false;
    }
    const engine::Vector3 bubbles[] = {{-380.0f, 700.0f, 260.0f},
                                       {420.0f, 420.0f, 180.0f},
                                       {-300.0f, -500.0f, 320.0f},
                                       {400.0f, -780.0f, 220.0f},
                                       {60.0f, 880.0f, 120.0f}};
    for (const engine::Vector3& b : bubbles) {
        GameObject* bubble = UiKit::Element("Bubble", background, {b.x, b.y}, {b.z, b.z});
        UiKit::Circle(bubble, {1.0f, 1.0f, 1.0f, 0.08f})->raycastTarget = false;
    }
}

void ApplicationScene::Register(const std::filesystem::path& contentFolder) {
    engine::SceneManager::RegisterScene(
        NAME, [contentFolder](engine::Scene& scene) { Build(scene, contentFolder); });
}

void ApplicationScene::Build(engine::Scene& scene, const std::filesystem::path& contentFolder) {
    GameObject* root = GameObject::Create("GameRoot");
    auto* app = root->AddComponent<GameApp>();
    // Without a database the root ends the application with its own error, after the content's errors.
    app->data = LoadDatabase(contentFolder / "data");

    GameObject* audio = GameObject::Create("Audio", root->transform());
    audio->AddComponent<engine::AudioListener>();
    engine::AudioSource* system = Speaker("SystemSound", audio);
    system->playOnAwake = false;
    app->systemSoundSource = system;
    app->okSound = MenuSounds::Confirm();
    app->cancelSound = MenuSounds::Cancel();
    app->blockedSound = MenuSounds::Blocked();
    app->messageBoxOpenSound = MenuSounds::MessageBoxOpen();

    auto* ads = GameObject::Create("Ads", root->transform())->AddComponent<OrvexGameUtils::AdManager>();
    ads->disableBannerAds = false;
    app->ads = ads;

    GameObject* canvas = BuildCanvas(root);
    app->mainMenu = BuildMainMenu(canvas, Speaker("Music", audio));
    app->gameplayMode = BuildGameplayMode(canvas);
    // The shop over the menus and over a paused match, the purchase confirmation over its pages, and the
    // free-coin screen over both, since the confirmation's buy-coins panel leads there.
    app->shopScreen = ShopScreenLayout::Build(canvas);
    app->mainMenu->shopScreen = app->shopScreen;
    app->virtualProductPurchaseScreen = PurchaseScreenLayout::Build(canvas);
    app->coinShopScreen = CoinShopScreenLayout::Build(canvas);
    root->AddComponent<PauseShortcuts>()->gameplay = app->gameplayMode;
    app->levelLoader = LoadingScreenLayout::Build(canvas);
    // Last, so adverts draw over every screen, the loading screen included.
    app->adOverlay = AdOverlayLayout::Build(canvas);
}

}  // namespace Stackfall
