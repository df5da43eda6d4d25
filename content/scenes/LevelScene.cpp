/*
 * Turns layout files into registered scenes and builds a level from one on demand. Registration
 * only lists the files; each scene's callback reads its layout when the scene is built, so edits
 * to a file show at the next build. The callback picks a database, derives the options from it and
 * passes both layout and options to the builder. Load problems gather in one process-wide list
 * that grows until it is reset.
 */
#include "content/scenes/LevelScene.h"

#include <algorithm>
#include <map>

#include "content/level/LevelLayoutLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/app/GameApp.h"
#include "game/data/GameDatabaseLoader.h"

namespace Stackfall {
namespace {

std::vector<std::string>& Errors() {
    static std::vector<std::string> errors;
    return errors;
}

}  // namespace

std::vector<std::string> LevelScene::Register(const std::filesystem::path& contentFolder) {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder = contentFolder / SCENES_FOLDER;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so no scenes are registered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the registration order repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::filesystem::path file = folder / (name + ".json");
        // Captured by value, because the callback runs after these locals are gone.
        engine::SceneManager::RegisterScene(name, [file, contentFolder, name](engine::Scene& scene) {
            const GameApp* app = GameApp::main();
            // Chosen at build time, so a running game's data is preferred even if it was loaded
            // after registration.
            std::shared_ptr<const GameDatabase> database =
                app && app->data ? app->data : DatabaseFor(contentFolder);
            BuildFromFile(scene, file, OptionsFor(database.get(), name));
        });
    }
    return names;
}

std::filesystem::path LevelScene::LayoutFile(const std::filesystem::path& contentFolder,
                                             const std::string& sceneName) {
    return contentFolder / SCENES_FOLDER / (sceneName + ".json");
}

Level* LevelScene::BuildFromFile(engine::Scene& scene, const std::filesystem::path& layoutFile) {
    return BuildFromFile(scene, layoutFile, OptionsFor(nullptr, layoutFile.stem().string()));
}

Level* LevelScene::BuildFromFile(engine::Scene&, const std::filesystem::path& layoutFile,
                                 const LevelLayoutBuilder::Options& options) {
    LevelLayout layout;
    std::vector<std::string> errors;
    const bool parsed = LevelLayoutLoader::Load(layoutFile, layout, errors);
    // Runs before the parse result is tested, since a layout that parsed can still have reported
    // faulty items.
    for (const std::string& error : errors) {
        engine::Log::Error("{0}\n", error);
        Errors().push_back(error);
    }
    if (!parsed) return nullptr;
    return LevelLayoutBuilder::Build(layout, options);
}

LevelLayoutBuilder::Options LevelScene::OptionsFor(const GameDatabase* database, const std::string& sceneName) {
    LevelLayoutBuilder::Options options;
    if (!database) return options;
    options.hasFactionColors = true;
    options.factionColors = {database->factionColorA, database->factionColorB, database->factionColorC,
                             database->factionColorD, database->factionColorE, database->factionColorF,
                             database->factionColorG, database->factionColorH};
    for (const LevelDefinition& level : database->levelDefinitions) {
        // One racer is added to the listed players: three entries give a count of 4. If several
        // levels name the scene, the last one decides.
        if (level.sceneName == sceneName) options.racerCount = static_cast<int>(level.players.size()) + 1;
    }
    return options;
}

const std::vector<std::string>& LevelScene::buildErrors() {
    return Errors();
}

void LevelScene::ResetBuildErrors() {
    Errors().clear();
}

std::shared_ptr<const GameDatabase> LevelScene::DatabaseFor(const std::filesystem::path& contentFolder) {
    static std::map<std::string, std::shared_ptr<const GameDatabase>> loaded;
    // A reference into the cache, so the assignment below stores the result for later calls. A
    // failed load leaves it null and is tried again next time.
    std::shared_ptr<const GameDatabase>& database = loaded[contentFolder.string()];
    if (!database) {
        auto fresh = std::make_shared<GameDatabase>();
        std::vector<std::string> errors;
        // A level opened on its own still builds with a faulty database, on the defaults.
        if (GameDatabaseLoader::Load(contentFolder / "data", *fresh, errors)) database = fresh;
    }
    return database;
}

}  // namespace Stackfall
