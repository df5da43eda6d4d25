/*
 * Loads the game's content and opens a level's scene together with a host object that runs its
 * match. Load listens to the level's load event just for the length of the scene load; the handler
 * creates the host, fills it from the settings and lets it set up the match. Failures come back as
 * null with a message.
 */
#include "content/match/HeadlessMatch.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/data/GameDatabase.h"
#include "game/data/GameDatabaseLoader.h"
#include "game/level/Level.h"

namespace Stackfall {
namespace {

constexpr const char* HOST_OBJECT_NAME = "MatchHost";

}  // namespace

std::shared_ptr<GameDatabase> HeadlessMatch::LoadDatabase(const std::filesystem::path& contentFolder,
                                                          std::vector<std::string>& errors) {
    auto database = std::make_shared<GameDatabase>();
    // Warnings are collected here and dropped; only errors reach the caller.
    std::vector<std::string> warnings;
    if (!GameDatabaseLoader::Load(contentFolder / "data", *database, errors, &warnings)) return nullptr;
    database->Init();
    return database;
}

HeadlessLevelHost* HeadlessMatch::Load(const Settings& settings, std::string& error) {
    GameDatabase* database = settings.database.get();
    if (!database) {
        error = "there is no game database";
        return nullptr;
    }
    // Indexes start at 0 while the messages count from 1, so index 3 is reported as level 4.
    if (settings.levelIndex < 0 || settings.levelIndex >= database->levelCount() ||
        !database->levelDescList[static_cast<size_t>(settings.levelIndex)]) {
        error = "there is no level " + std::to_string(settings.levelIndex + 1);
        return nullptr;
    }
    const MapDefinition::LevelDescription* desc = database->levelDescList[static_cast<size_t>(settings.levelIndex)];
    const LevelDefinition* def = desc->levelDef.Get();
    if (!def || def->sceneName.empty() || !engine::SceneManager::HasScene(def->sceneName)) {
        error = "level " + std::to_string(settings.levelIndex + 1) + " names no scene that can be loaded";
        return nullptr;
    }
    if (engine::Runtime::Current().isInFrame()) {
        error = "a match is loaded between frames, not inside one";
        return nullptr;
    }
    engine::Ref<HeadlessLevelHost> host;
    // The handler captures locals by reference, so it must be unsubscribed before Load returns.
    // Once a host exists, further levels are ignored.
    engine::EventToken token = Level::onLevelLoad.Subscribe([&](Level* level) {
        if (host || !level) return;
        engine::GameObject* go = engine::GameObject::Create(HOST_OBJECT_NAME);
        auto* made = go->AddComponent<HeadlessLevelHost>();
        // The fields are filled before Host, because that call passes this host to the level's
        // set-up.
        made->database = settings.database;
        made->levelDesc = desc;
        made->respawnChoice = settings.respawnChoice;
        made->beginAtOnce = settings.beginAtOnce;
        host = made;
        made->Host(level);
    });
    engine::SceneManager::LoadScene(def->sceneName);
    Level::onLevelLoad.Unsubscribe(token);
    // Read straight after LoadScene, so the load event has to arrive during that call.
    if (!host) {
        error = "the scene " + def->sceneName + " has no level";
        return nullptr;
    }
    return host.Get();
}

}  // namespace Stackfall
