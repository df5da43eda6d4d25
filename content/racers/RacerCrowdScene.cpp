/*
 * Assembles a crowd scene from a layout written in code instead of a file. Build turns that layout
 * into a level, spawns the scripted racers into it and returns a driver that holds both and can
 * start the match. WarmUp is a separate step for callers, working on the driver that Build
 * returned.
 */
#include "content/racers/RacerCrowdScene.h"

#include <string>

#include "content/level/LevelLayout.h"
#include "content/level/LevelLayoutBuilder.h"
#include "content/racers/RacerDemoDriver.h"
#include "content/racers/ScriptedRacer.h"
#include "content/racers/SkinTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

constexpr float BRICK_SPACING = 2.0f;

LevelLayout CrowdLayout() {
    LevelLayout layout;
    layout.file = RacerCrowdScene::NAME;
    layout.startingFloor = "Field";
    LevelLayout::Floor floor;
    floor.field = "floors[0]";
    floor.name = "Field";
    floor.size = {48.0f, 1.0f, 40.0f};
    // Twenty columns 2 apart span 38 units and fifteen rows span 28, so the grid fits on the 48 by
    // 40 floor with a margin.
    floor.brickGrids.push_back({{0.0f, 2.0f}, RacerCrowdScene::BRICK_COLUMNS, RacerCrowdScene::BRICK_ROWS,
                                BRICK_SPACING});
    for (int i = 0; i < RacerCrowdScene::RACERS; ++i) {
        LevelLayout::RacerSpawn spawn;
        spawn.field = "floors[0].spawnPoints[" + std::to_string(i) + "]";
        spawn.playerId = i;
        // Racer 0 stands at x = -14 and racer 7 at x = 14, a row centred on the floor.
        spawn.position = {-14.0f + 4.0f * static_cast<float>(i), -17.0f};
        floor.spawnPoints.push_back(spawn);
    }
    layout.floors.push_back(floor);
    layout.camera.position = {0.0f, 30.0f, -34.0f};
    layout.camera.rotation = {45.0f, 0.0f, 0.0f};
    return layout;
}

}  // namespace

void RacerCrowdScene::Register() {
    engine::SceneManager::RegisterScene(NAME, [](engine::Scene& scene) { Build(scene); });
}

RacerDemoDriver* RacerCrowdScene::Build(engine::Scene&) {
    LevelLayoutBuilder::Options options;
    options.racerCount = RACERS;
    options.previewStart = false;
    const LevelLayout layout = CrowdLayout();
    Level* level = LevelLayoutBuilder::Build(layout, options);
    if (!level) return nullptr;
    auto* driver = engine::GameObject::Create("RacerCrowdDriver")->AddComponent<RacerDemoDriver>();
    driver->level = level;
    const auto& skins = SkinTemplates::Catalog();
    for (int i = 0; i < RACERS; ++i) {
        ScriptedRacer::Settings settings;
        settings.factionId = i;
        // Takes every second skin and wraps round at the end. The catalog must not be empty, and
        // with 15 or more entries all eight racers look different.
        settings.skinPath = skins[static_cast<size_t>(i * 2 % static_cast<int>(skins.size()))].path;
        // They keep collecting until the floor is bare.
        settings.bricksToCollect = BRICK_CAPACITY;
        // Racer 0 is also the one the driver's camera follows.
        settings.localPlayer = i == 0;
        PlayerCharacter* racer = ScriptedRacer::Spawn(level, settings);
        if (racer) racer->brickCapacity = BRICK_CAPACITY;
        // A failed spawn is kept as a null entry, so racer i still lines up with spawn point i;
        // the driver skips nulls.
        driver->racers.push_back(racer);
    }
    return driver;
}

}  // namespace Stackfall

namespace Stackfall {

void RacerCrowdScene::WarmUp(RacerDemoDriver& driver) {
    // All stacks are filled before any is emptied, so 8 times 40, or 320, bricks are out at the
    // same time. Emptying each racer straight after filling it would let the pool get by with the
    // same 40.
    for (const engine::Ref<PlayerCharacter>& racer : driver.racers) {
        if (racer) racer->SetBrickNumber(racer->brickCapacity);
    }
    for (const engine::Ref<PlayerCharacter>& racer : driver.racers) {
        if (racer) racer->SetBrickNumber(0);
    }
}

}  // namespace Stackfall
