/*
 * Gives the menu and play tests a running game and short ways through it. A test may call
 * SaveProfile, then calls Start, then moves on with EnterMap or by pressing objects by path. app()
 * and user() read the running game, so they need Start to have succeeded. The path constants
 * mirror the scene's object hierarchy and have to change with it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/ApplicationScene.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SceneDriver.h"
#include "engine/services/Analytics.h"
#include "game/app/GameApp.h"
#include "game/data/User.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace stackfall_test {

// The real application scene, headless, with the game's own content and a fresh data folder.
class MenuTestFixture : public RuntimeFixture {
protected:
    static constexpr const char* MENU = "GameRoot/UI/MainMenu";
    static constexpr const char* TITLE = "GameRoot/UI/MainMenu/TitleScreen";
    static constexpr const char* NAME_FIELD = "GameRoot/UI/MainMenu/TitleScreen/NameCard/PlayerNameField";
    static constexpr const char* PLAY = "GameRoot/UI/MainMenu/TitleScreen/PlayButton";
    static constexpr const char* MAP = "GameRoot/UI/MainMenu/MapScreen";
    static constexpr const char* MAP_ROOT = "GameRoot/UI/MainMenu/MapScreen/MapRoot";
    static constexpr const char* MAP_BACK = "GameRoot/UI/MainMenu/MapScreen/TopBar/BackButton";
    static constexpr const char* TO_MAP_LIST = "GameRoot/UI/MainMenu/MapScreen/BottomBar/MapListButton";
    static constexpr const char* TO_RANKING = "GameRoot/UI/MainMenu/MapScreen/BottomBar/RankingButton";
    static constexpr const char* MAP_LIST = "GameRoot/UI/MainMenu/MapListScreen";
    static constexpr const char* MAP_ROWS = "GameRoot/UI/MainMenu/MapListScreen/Panel/ScrollView/Content";
    static constexpr const char* MAP_LIST_BACK = "GameRoot/UI/MainMenu/MapListScreen/Panel/BackButton";
    static constexpr const char* RANKING = "GameRoot/UI/MainMenu/RankingScreen";
    static constexpr const char* RANKING_LIST = "GameRoot/UI/MainMenu/RankingScreen/List";
    static constexpr const char* RANKING_BACK = "GameRoot/UI/MainMenu/RankingScreen/BackButton";
    // Names of the map pictures under MAP_ROOT, for use with MapPath and MarkerPath: the display
    // name after "Map-".
    static constexpr const char* MEADOWS = "Map-Brick Meadows";
    static constexpr const char* CANYON = "Map-Canyon Crossing";
    static constexpr const char* FORTRESS = "Map-Sky Fortress";

    MenuTestFixture() { engine::Application::SetPersistentDataPath(dir.path()); }
    ~MenuTestFixture() override {
        // The runtime is inherited, so left alone it would outlive dir, which goes with this
        // class's own members. Ending it here, before the override is cleared, keeps anything it
        // still writes inside the temporary folder.
        runtime.reset();
        engine::Application::ClearPersistentDataPathOverride();
    }

    static std::filesystem::path SourceContent() {
        const char* source = std::getenv("STACKFALL_SOURCE_DIR");
        // An unset or empty variable falls back to this header's own path. Four steps up drop the
        // file name, scenes, content and tests, which leaves the project root.
        const std::filesystem::path root =
            source && *source
                ? std::filesystem::path(source)
                : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
        return root / "content";
    }

    // A profile already on disk when the game starts.
    void SaveProfile(int level, const std::string& name = "Player") {
        // level is the number of completed levels, so 3 makes level 4 the current one. Call this
        // before Start, which loads the profile.
        Stackfall::User user;
        user.level = level;
        user.playerName = name;
        ASSERT_TRUE(user.SaveSettings());
    }

    void Start(const std::filesystem::path& content = SourceContent()) {
        // The scene is registered first so that it can be loaded by name. A frame runs before
        // returning, so tests find it already up.
        Stackfall::ApplicationScene::Register(content);
        engine::SceneManager::LoadScene(Stackfall::ApplicationScene::NAME);
        Step(1);
    }
    // Title, then play with the name as it stands.
    void EnterMap() {
        ASSERT_TRUE(driver.Press(PLAY));
        Step(1);
    }

    Stackfall::GameApp* app() const { return Stackfall::GameApp::main(); }
    Stackfall::User& user() const { return *app()->user(); }
    std::string MapPath(const std::string& map) const { return std::string(MAP_ROOT) + "/" + map; }
    // level counts within the map, from 1: level 15 of the game is MarkerPath(FORTRESS, 5).
    std::string MarkerPath(const std::string& map, int level) const {
        return MapPath(map) + "/Markers/Level-" + std::to_string(level);
    }
    std::string RowPath(const std::string& displayName) const {
        return std::string(MAP_ROWS) + "/MapItem-" + displayName;
    }

    TempDir dir;
    engine::SceneDriver driver;
};

}  // namespace stackfall_test
