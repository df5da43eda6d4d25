/*
 * Builds a level from a JSON layout, spawns a single scripted racer into it and hands both to a
 * driver that starts the match. The scene is registered under its name with the content folder
 * bound in, so the layout is read again at each build.
 */
#include "content/racers/RacerDemoScene.h"

#include "content/racers/RacerDemoDriver.h"
#include "content/racers/ScriptedRacer.h"
#include "content/level/LevelLayoutBuilder.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void RacerDemoScene::Register(const std::filesystem::path& contentFolder) {
    // The folder is captured by copy because the builder outlives this call and the caller's path
    // may be gone by then.
    engine::SceneManager::RegisterScene(NAME,
                                        [contentFolder](engine::Scene& scene) { Build(scene, contentFolder); });
}

RacerDemoDriver* RacerDemoScene::Build(engine::Scene& scene, const std::filesystem::path& contentFolder) {
    const std::filesystem::path layout = contentFolder / "data" / "scenes" / (std::string(NAME) + ".json");
    LevelLayoutBuilder::Options options = LevelScene::OptionsFor(nullptr, NAME);
    options.racerCount = 1;
    options.previewStart = false;  // the driver starts the demo as a match
    Level* level = LevelScene::BuildFromFile(scene, layout, options);
    if (!level) return nullptr;
    ScriptedRacer::Settings settings;
    settings.factionId = FACTION;
    settings.skinPath = SKIN;
    settings.bricksToCollect = BRICKS_PER_TRIP;
    PlayerCharacter* racer = ScriptedRacer::Spawn(level, settings);
    auto* driver = engine::GameObject::Create("RacerDemoDriver")->AddComponent<RacerDemoDriver>();
    driver->level = level;
    // When the spawn fails the driver keeps an empty list, and it then runs the level without a
    // racer or a camera target.
    if (racer) driver->racers.push_back(racer);
    return driver;
}

}  // namespace Stackfall
