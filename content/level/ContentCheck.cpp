/*
 * Runs a whole content folder through the game's own loaders and collects what is wrong as text.
 * Run loads the database, registers the level scenes, then takes each level through its layout
 * file, a headless build and the scene checks, and ends with the skin templates. Findings are
 * appended to one list and a faulty level does not stop the next. Each level gets a fresh runtime,
 * while build errors are static state of LevelScene and have to be reset around each build.
 */
#include "content/level/ContentCheck.h"

#include <memory>
#include <sstream>

#include "content/level/LevelContentCheck.h"
#include "content/level/LevelLayoutLoader.h"
#include "content/racers/SkinTemplates.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Resources.h"
#include "game/data/GameDatabase.h"
#include "game/data/GameDatabaseLoader.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCamera.h"
#include "game/racers/PlayerSkin.h"

namespace Stackfall {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

ContentCheck::ContentCheck(std::filesystem::path contentFolder) : folder_(std::move(contentFolder)) {}

bool ContentCheck::Run(std::vector<std::string>& problems, std::vector<std::string>& summary) {
    // The caller's list may already hold entries; comparing sizes makes the result depend on this
    // run's findings alone.
    const size_t before = problems.size();
    const std::filesystem::path data = folder_ / "data";
    auto database = std::make_shared<GameDatabase>();
    // A faulty database is one problem among others: the layouts are still checked against what loaded.
    (void)GameDatabaseLoader::Load(data, *database, problems);
    // Has to come before the level loop, since CheckLevel loads its scenes by name.
    LevelScene::Register(folder_);
    for (size_t m = 0; m < database->maps.size(); ++m) {
        const MapDefinition& map = database->maps[m];
        for (size_t l = 0; l < map.levels.size(); ++l) {
            const LevelDefinition* def = map.levels[l].levelDef.Get();
            // A map entry without a definition or scene name gives nothing to build and is passed
            // over without a problem.
            if (!def || def->sceneName.empty()) continue;
            const std::string levelFile =
                (data / GameDatabaseLoader::LEVELS_FOLDER / (map.levels[l].levelDef.name() + ".json")).string();
            // The racer count is one more than the definition's player list: seven entries make
            // eight racers.
            CheckLevel(levelFile, def->sceneName, static_cast<int>(def->players.size()) + 1, def->bridgeDifficulty,
                       problems, summary);
        }
    }
    CheckSkins(*database, problems);
    return problems.size() == before;
}

// Works in stages and returns at the first one that leaves nothing to go on: no layout file, an
// unreadable layout, or no level in the scene. A level that stops early has its problem reported
// but gets no summary line.
void ContentCheck::CheckLevel(const std::string& levelFile, const std::string& sceneName, int racerCount,
                              float difficulty, std::vector<std::string>& problems, std::vector<std::string>& summary) {
    const std::filesystem::path layoutFile = LevelScene::LayoutFile(folder_, sceneName);
    if (!std::filesystem::is_regular_file(layoutFile)) {
        problems.push_back(levelFile + ": sceneName: no layout for " + Quoted(sceneName) + " (" +
                           layoutFile.string() + " is missing)");
        return;
    }
    LevelLayout layout;
    std::vector<std::string> loadErrors;  // the build below reports them
    if (!LevelLayoutLoader::Load(layoutFile, layout, loadErrors)) {
        // Nothing is built after a failed load, so the loader's messages have to be copied here.
        problems.insert(problems.end(), loadErrors.begin(), loadErrors.end());
        return;
    }
    // Built headless in a runtime of its own, as the game loads a level scene; one frame wakes it up.
    engine::Runtime runtime;
    // Cleared before loading so that the list read after the frame belongs to this scene and not
    // to an earlier build.
    LevelScene::ResetBuildErrors();
    engine::SceneManager::LoadScene(sceneName);
    runtime.Frame(FRAME);
    const std::vector<std::string>& buildErrors = LevelScene::buildErrors();
    problems.insert(problems.end(), buildErrors.begin(), buildErrors.end());
    Level* level = Level::main.Get();
    if (!level) {
        problems.push_back(layoutFile.string() + ": the scene holds no level");
        return;
    }
    if (level->playerCam) {
        for (const std::string& line : level->playerCam->ValidateSettings())
            problems.push_back(layoutFile.string() + ": camera." + line);
    }
    // Goes before the counts below, because ReadjustedCounts changes the bridges in the scene and
    // the checks should see them as built.
    LevelContentCheck(layout, racerCount).Run(level, problems);
    std::ostringstream counts;
    counts << sceneName << " (" << racerCount << " racers, difficulty " << difficulty << "):";
    for (const LevelContentCheck::BridgeCount& c : LevelContentCheck::ReadjustedCounts(level, racerCount, difficulty))
        counts << " " << c.name << " " << c.authored << "->" << c.readjusted;
    counts << "; " << LevelContentCheck::ItemCounts(layout);
    summary.push_back(counts.str());
    // Leaves no errors of this level behind for whoever reads the static list next.
    LevelScene::ResetBuildErrors();
}

void ContentCheck::CheckSkins(const GameDatabase& database, std::vector<std::string>& problems) {
    // Templates live in a runtime: one for the look-ups, with the skins registered if the game has not.
    engine::Runtime runtime;
    // Asking for the default template first avoids registering the skins a second time when that
    // has already been done.
    if (!engine::Resources::Has(SkinTemplates::DEFAULT_PATH)) SkinTemplates::Register();
    const std::string file = (folder_ / "data" / GameDatabaseLoader::DATABASE_FILE).string();
    auto check = [&](const std::string& field, const std::string& path) {
        engine::GameObject* go = engine::Resources::Load(path);
        const PlayerSkin* skin = go ? go->GetComponent<PlayerSkin>() : nullptr;
        if (!skin) {
            // Written as a negated comparison so that a speed that is not a number is reported
            // too, along with zero and negative ones.
            problems.push_back(file + ": " + field + ": no skin template at " + Quoted(path));
        } else if (!(skin->runAnimationNominalSpeed > 0.0f)) {
            problems.push_back(file + ": " + field + ": the template " + Quoted(path) +
                               " has a runAnimationNominalSpeed of " + std::to_string(skin->runAnimationNominalSpeed) +
                               "; it must be greater than 0");
        }
    };
    for (size_t i = 0; i < database.skins.size(); ++i)
        check("skins[" + std::to_string(i) + "].assetPath", database.skins[i].assetPath);
    // The default skin's path comes from code and not from a database entry, so it is checked
    // separately under a label of its own.
    check("(default skin)", SkinTemplates::DEFAULT_PATH);
}

}  // namespace Stackfall
