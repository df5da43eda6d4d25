/*
 * Builds the world the level tests run in and counts where its bricks are. BuildLevel comes first
 * and makes inactive templates and a level under an inactive root; floors and bridges are then
 * added, and Start wakes the root and initialises the level. Racers made afterwards join the level
 * and the fixture's own list. Census compares the pool, the spawn points, the loose list and the
 * racers' stacks to find bricks that are in no place or in several.
 */
#include "LevelWorld.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace stackfall_test {

using engine::Vector3;
using namespace Stackfall;

// The templates are given layers from GameLayers, so these are set up before any object is made.
LevelWorld::LevelWorld() { GameLayers::Setup(); }

Brick* LevelWorld::MakeBrickTemplate() {
    engine::GameObject* go = Make("BrickTemplate", templates);
    go->SetLayer(GameLayers::FLYING_BRICK);
    auto* body = go->AddComponent<engine::Rigidbody>();
    // A new brick is at rest: the kinematic body is not moved by forces and the solid collider is
    // off, which leaves the trigger as its only live collider.
    body->SetIsKinematic(true);
    auto* solid = go->AddComponent<engine::BoxCollider>();
    solid->SetSize({0.5f, 0.3f, 0.3f});
    solid->SetEnabled(false);
    // The visual is a child, so the spawn and put-down animations do not scale the colliders.
    engine::GameObject* visual = Make("visual", go);
    brickMaterial = std::make_shared<engine::Material>("Custom/Colorization", "brick");
    visual->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({brickMaterial});
    visual->AddComponent<OrvexGameUtils::MaterialColorTweener>()->duration = 0.2f;
    visual->AddComponent<OrvexGameUtils::ScaleTweener>()->duration = 0.2f;
    // A layer belongs to a whole object, so the pickable trigger needs a child of its own while
    // the brick itself stays on the flying layer.
    engine::GameObject* pickable = Make("pickable", go);
    pickable->SetLayer(GameLayers::PICKABLE);
    auto* trigger = pickable->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({0.5f, 0.3f, 0.3f});
    auto* brick = go->AddComponent<Brick>();
    brick->rb = body;
    brick->dynamicCollider = solid;
    brick->pickableCollider = trigger;
    return brick;
}

BridgeStep* LevelWorld::MakeStepTemplate() {
    engine::GameObject* go = Make("StepTemplate", templates);
    go->SetLayer(GameLayers::GROUND);
    go->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.5f, 0.4f});
    engine::GameObject* lock = Make("lock", go);
    auto* lockScale = lock->AddComponent<OrvexGameUtils::ScaleTweener>();
    lockScale->duration = 0.2f;
    // The lock overlay starts hidden, but the step still receives its transform and tweener below.
    lock->SetActive(false);
    engine::GameObject* visual = Make("visual", go);
    stepMaterial = std::make_shared<engine::Material>("Custom/Colorization", "step");
    visual->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({stepMaterial});
    visual->AddComponent<OrvexGameUtils::MaterialColorTweener>()->duration = 0.2f;
    visual->AddComponent<OrvexGameUtils::ScaleTweener>()->duration = 0.2f;
    auto* step = go->AddComponent<BridgeStep>();
    step->lockOverlayRoot = lock->transform();
    step->lockOverlayScaleTweener = lockScale;
    return step;
}

void LevelWorld::BuildLevel() {
    templates = Make("templates");
    // The inactive parent keeps the templates out of the running world, although they are not
    // switched off themselves.
    templates->SetActive(false);
    brickTemplate = MakeBrickTemplate();
    stepTemplate = MakeStepTemplate();

    worldRoot = Make("World");
    // Kept inactive so that nothing in the world wakes before Start, while the tests are still
    // adding parts.
    worldRoot->SetActive(false);
    engine::GameObject* levelObject = Make("Level", worldRoot);
    optimizer = levelObject->AddComponent<OrvexGameUtils::MaterialOptimizer>();
    level = levelObject->AddComponent<Level>();
    level->brickPrefab = brickTemplate;
    level->bridgeStepPrefab = stepTemplate;
    level->materialOptimzier = optimizer;
}

LevelFloor* LevelWorld::AddFloor(int columns, int rows, const Vector3& origin, int tier) {
    // The count includes inactive objects, since the root is still off at this point; without that
    // every floor would be called Floor0.
    int index = static_cast<int>(level->GetComponentsInChildren<LevelFloor>(true).size());
    engine::GameObject* go = Make("Floor" + std::to_string(index), level->gameObject());
    go->transform()->SetPosition(origin);
    auto* floor = go->AddComponent<LevelFloor>();
    floor->tier = tier;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            engine::GameObject* point = Make("bsp", go);
            // Columns run along x from 0 and rows run back from z -2, relative to the floor. A 4
            // by 4 floor has points at x 0 to 3 and z -2 to -5.
            point->transform()->SetLocalPosition(
                {static_cast<float>(c), 0.0f, -2.0f - static_cast<float>(r)});
            point->AddComponent<BrickSpawnPoint>();
        }
    }
    // The first floor added becomes the starting floor, so the order of the AddFloor calls
    // matters.
    if (!level->startingFloor) level->startingFloor = floor;
    return floor;
}

Bridge* LevelWorld::AddBridge(LevelFloor* from, int steps, float length, float rise, LevelFloor* to) {
    engine::GameObject* go = Make("Bridge", from->gameObject());
    auto* bridge = go->AddComponent<Bridge>();
    bridge->maxSteps = steps;
    bridge->bridgeLen = length;
    bridge->elevationEnd = rise;
    bridge->factionBlockLayer = GameLayers::FACTION_WALL_MASK;
    engine::GameObject* gateObject = Make("Gate", go);
    // The gate stands at the far end of the bridge, at the same length and rise the bridge is
    // given, so the two must change together.
    gateObject->transform()->SetLocalPosition({0.0f, rise, length});
    auto* barrier = gateObject->AddComponent<engine::BoxCollider>();
    auto* gate = gateObject->AddComponent<BridgeGate>();
    gate->gateBlockingCollider = barrier;
    gate->targetLevelFloor = to;
    return bridge;
}

void LevelWorld::Start() {
    // The world is activated before the level is initialised, so the level sets itself up among
    // active objects.
    worldRoot->SetActive(true);
    level->InitComponent();
}

PlayerCharacter* LevelWorld::Racer(int faction, const Vector3& pos, const std::string& name) {
    engine::GameObject* go = Make(name);
    go->SetLayer(GameLayers::RACER);
    go->transform()->SetPosition(pos);
    auto* racer = go->AddComponent<PlayerCharacter>();
    racer->pickableLayer = GameLayers::PICKABLE_MASK;
    // The faction is set before the level takes the racer, so the level sees the right one from
    // the start.
    racer->SetFactionId(faction);
    racer->AssignToLevel(level);
    // Census finds carried bricks through this list; those of a racer missing from it would count
    // as misplaced.
    racers.push_back(racer);
    return racer;
}

void LevelWorld::GiveBricks(PlayerCharacter* racer, int count) { racer->AddFreeBricks(count); }

LevelWorld::Whereabouts LevelWorld::Census() const {
    Whereabouts w;
    std::vector<Brick*> all;
    for (Brick* b : level->brickPool.GetList()) all.push_back(b);
    std::vector<BrickSpawnPoint*> points = level->GetComponentsInChildren<BrickSpawnPoint>(true);
    engine::Transform* poolRoot = level->brickPoolRoot.Get();
    int idle = 0;
    for (int i = 0; i < poolRoot->childCount(); ++i) {
        Brick* b = poolRoot->GetChild(i)->GetComponent<Brick>();
        if (b && !b->gameObject()->activeSelf()) ++idle;
    }
    w.pooled = level->brickPool.UnusedCount();
    // Inactive bricks under the pool root should match the pool's own count. A difference adds one
    // to misplaced, however large it is.
    if (idle != w.pooled) ++w.misplaced;
    for (Brick* b : all) {
        int places = 0;
        for (BrickSpawnPoint* p : points) places += p->brick == b ? 1 : 0;
        w.atPoints += places;
        bool loose = std::find(level->looseBricks.begin(), level->looseBricks.end(), b) != level->looseBricks.end();
        int stacks = 0;
        for (PlayerCharacter* racer : racers) {
            // Counting instead of searching also catches a brick that is listed twice in one
            // stack.
            stacks += static_cast<int>(
                std::count(racer->bricksCollected.begin(), racer->bricksCollected.end(), b));
        }
        // A used brick that is still animating is on its way somewhere and belongs to no list, so
        // the flight is its place.
        bool flying = b->state() == Brick::BrickState::Used && b->isAnimating;
        w.stacked += stacks;
        w.loose += loose ? 1 : 0;
        w.inFlight += flying ? 1 : 0;
        // A brick at a point also lies loose there: the point is its place.
        int distinct = (places > 0 || loose ? 1 : 0) + stacks + (flying ? 1 : 0);
        // Exactly one place is right: a brick in a stack and also loose gives 2, one found nowhere
        // gives 0. Two faults leave the sum at 1 and need their own tests: two points claiming one
        // brick, and a point whose brick is missing from the loose list.
        if (distinct != 1 || places > 1 || (places == 1 && !loose)) ++w.misplaced;
    }
    return w;
}

}  // namespace stackfall_test
