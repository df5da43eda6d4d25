/*
 * Turns a level layout into a live scene and returns its Level component. The floors come first,
 * and their components and root objects go into two lists that share the order of the layout's
 * floors, so one index finds a floor in all three. Bridges and floor items follow, because they
 * may point at a floor that stands later in the layout. What lies on a floor is mostly parented to
 * that floor's root and placed relative to it, while the camera, the sun and the ground stand
 * beside the level as objects of their own.
 */
#include "content/level/LevelLayoutBuilder.h"

#include <cmath>
#include <string>

#include "content/level/BridgeCourse.h"
#include "content/level/BridgeDressing.h"
#include "content/level/LevelStartPreview.h"
#include "content/templates/BrickTemplate.h"
#include "content/templates/DeathZoneTemplate.h"
#include "content/templates/FloorTemplate.h"
#include "content/templates/GateTemplate.h"
#include "content/templates/LevelArt.h"
#include "content/templates/LevelFinishTemplate.h"
#include "content/templates/LevelSceneryTemplate.h"
#include "content/templates/ObstacleTemplate.h"
#include "content/templates/PickableTemplate.h"
#include "content/templates/PodiumTemplate.h"
#include "content/templates/SlideTemplate.h"
#include "content/templates/StepTemplate.h"
#include "content/templates/TrampolineTemplate.h"
#include "engine/animation/BezierPath.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Resources.h"
#include "framework/tweening/MaterialOptimizer.h"
#include "game/level/AIWanderingPoint.h"
#include "game/level/AIWayPoint.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/BridgeGate.h"
#include "game/level/GameLayers.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/level/PlayerSpawnPoint.h"
#include "game/racers/PlayerCamera.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector3;

constexpr float RAD_TO_DEG = 57.29578f;
// How far the top of a bridge's first step stands above its floor.
constexpr float STEP_LIFT = 0.02f;

// Gives null when nothing loads from the path, so the prefab fields filled from it can be null.
template <class T>
T* TemplateComponent(const char* path) {
    GameObject* go = engine::Resources::Load(path);
    return go ? go->GetComponent<T>() : nullptr;
}

void EnsureTemplates() {
    // Registers only what is absent, so a template already held at that path stays in place and
    // repeated builds do not register it twice.
    if (!engine::Resources::Has(BrickTemplate::PATH)) BrickTemplate::Register();
    if (!engine::Resources::Has(StepTemplate::PATH)) StepTemplate::Register();
}

}  // namespace

Level* LevelLayoutBuilder::Build(const LevelLayout& layout, const Options& options) {
    // The builder lives for one call. Its floor lists therefore start empty on each build, which
    // the lookups by layout index depend on.
    LevelLayoutBuilder builder(layout, options);
    return builder.BuildLevel();
}

LevelLayoutBuilder::LevelLayoutBuilder(const LevelLayout& layout, const Options& options)
    : layout_(layout), options_(options) {}

Level* LevelLayoutBuilder::BuildLevel() {
    GameLayers::Setup();
    EnsureTemplates();
    // Ambient light and fog go to the current render settings rather than to the Level object, so
    // each build overwrites what the last one set and removing the level does not restore them.
    engine::RenderSettings& render = engine::RenderSettings::Current();
    render.ambientLight = layout_.ambient;
    render.fog = layout_.fog.enabled;
    render.fogMode = engine::RenderSettings::FogMode::Linear;
    render.fogColor = layout_.fog.color;
    render.fogStartDistance = layout_.fog.start;
    render.fogEndDistance = layout_.fog.end;

    GameObject* root = GameObject::Create("Level");
    auto* optimizer = root->AddComponent<OrvexGameUtils::MaterialOptimizer>();
    auto* level = root->AddComponent<Level>();
    level->materialOptimzier = optimizer;
    BuildTemplates(level);
    level->initialBrickPoolCapacity = layout_.level.initialBrickPoolCapacity;
    level->endJumpDuration = layout_.level.endJumpDuration;
    level->podiumCamTweenTime = layout_.level.podiumCamTweenTime;
    if (options_.hasFactionColors) {
        // Colours are read by faction index, so the options must hold FACTION_COUNT of them once
        // hasFactionColors is set. Without that flag the level keeps its own colours.
        for (int i = 0; i < Level::FACTION_COUNT; ++i) level->SetFactionColor(i, options_.factionColors[i]);
    }

    // Floors first, so that bridges can name any floor as their target.
    for (const LevelLayout::Floor& floor : layout_.floors) floors_.push_back(BuildFloor(floor, root));
    // BuildFloor adds one root per call and runs in layout order, so floorRoots_[i] belongs to
    // layout_.floors[i]. Skipping a floor in the loop above would shift each later index.
    for (size_t i = 0; i < layout_.floors.size(); ++i) {
        for (const LevelLayout::Bridge& bridge : layout_.floors[i].bridges)
            BuildBridge(bridge, floorRoots_[i]);
    }
    // Needs the complete list of roots, since a trampoline hangs its landing point on another
    // floor, possibly a later one.
    for (size_t i = 0; i < layout_.floors.size(); ++i) BuildFloorItems(layout_.floors[i], floorRoots_[i]);
    // These zones are already in world space, so their position is passed on unchanged; zones on a
    // floor have the floor's position added first.
    for (const LevelLayout::Zone& zone : layout_.zones) DeathZoneTemplate::Build(zone, root, zone.position);
    const int start = layout_.FloorIndex(layout_.startingFloor);
    // A starting floor name that matches nothing leaves the level's field untouched; no error is
    // logged here.
    if (start >= 0) level->startingFloor = floors_[static_cast<size_t>(start)];
    if (layout_.podium.present) PodiumTemplate::Build(layout_.podium, root, layout_.ground.height);
    if (options_.previewStart) root->AddComponent<LevelStartPreview>()->racerCount = options_.racerCount;

    BuildCamera(level);
    BuildLight();
    BuildGround();
    return level;
}

// A template the layout names must be registered; otherwise the level logs it and uses the game's own.
void LevelLayoutBuilder::BuildTemplates(Level* level) {
    // An empty path is the normal way to ask for the default and is not logged; only a path that
    // is given but not registered is reported. The fallbacks rely on EnsureTemplates having run
    // earlier in BuildLevel.
    auto pick = [this](const std::string& path, const char* field, const char* fallback) {
        if (path.empty()) return std::string(fallback);
        if (engine::Resources::Has(path)) return path;
        engine::Log::Error("{0}: level.{1}: no template is registered at \"{2}\"; the game's own is used\n",
                           layout_.file, field, path);
        return std::string(fallback);
    };
    // pick returns a temporary string that lives until the end of the whole statement, which keeps
    // the c_str() pointer valid during the load. Storing that pointer in a variable first would
    // leave it dangling.
    level->brickPrefab = TemplateComponent<Brick>(pick(layout_.level.brickTemplate, "brickTemplate", BrickTemplate::PATH).c_str());
    level->bridgeStepPrefab =
        TemplateComponent<BridgeStep>(pick(layout_.level.stepTemplate, "stepTemplate", StepTemplate::PATH).c_str());
}

// Puts the engine camera and the follow component on one object: the camera takes the opening pose
// and field of view, the follow component the ranges and smoothing times used in play.
void LevelLayoutBuilder::BuildCamera(Level* level) {
    const LevelLayout::CameraSettings& c = layout_.camera;
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    go->transform()->SetPosition(c.position);
    go->transform()->SetEulerAngles(c.rotation);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = c.fieldOfView;
    camera->backgroundColor = c.background;
    camera->cullingMask = GameLayers::WORLD_VIEW_MASK;
    auto* follow = go->AddComponent<PlayerCamera>();
    follow->cam = camera;
    follow->angleOffset = c.angleOffset;
    follow->distanceMin = c.distanceMin;
    follow->distanceMax = c.distanceMax;
    follow->fovMin = c.fovMin;
    follow->fovMax = c.fovMax;
    follow->minBrickStackHeight = c.minBrickStackHeight;
    follow->maxBrickStackHeight = c.maxBrickStackHeight;
    follow->positionSmoothingTime = c.positionSmoothingTime;
    follow->rotationSmoothingTime = c.rotationSmoothingTime;
    follow->distanceSmoothingTime = c.distanceSmoothingTime;
    // The level is handed the follow component; the engine camera is reached through its cam
    // field.
    level->playerCam = follow;
}

void LevelLayoutBuilder::BuildLight() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(layout_.light.rotation);
    auto* light = sun->AddComponent<engine::Light>();
    light->color = layout_.light.color;
    light->intensity = layout_.light.intensity;
}

// Solid, so that nothing falls for ever; the level's drop zone above it is what takes racers and bricks.
void LevelLayoutBuilder::BuildGround() {
    const LevelLayout::Ground& g = layout_.ground;
    constexpr float DEPTH = 1.0f;
    // The slab's centre lies half its depth below the layout's height, so the top face is exactly
    // at that height: for -8 the centre is at -8.5 and the top at -8.
    GameObject* ground = LevelArt::Part(g.water ? "Water" : "Ground", nullptr, PrimitiveType::Cube,
                                        {0.0f, g.height - DEPTH * 0.5f, 0.0f}, {g.size.x, DEPTH, g.size.y},
                                        LevelArt::Flat(g.color));
    ground->SetLayer(GameLayers::GROUND);
    ground->AddComponent<engine::BoxCollider>();
    // The bounds below start from the first floor, so a layout without floors has to skip the
    // scenery.
    if (!g.scenery.empty() && !layout_.floors.empty()) {
        // Starting from a real floor instead of zero keeps the world origin out of the bounds when
        // the level lies away from it.
        Vector3 low = layout_.floors[0].position;
        Vector3 high = low;
        for (const LevelLayout::Floor& f : layout_.floors) {
            // Grows the box by each floor's half size: a floor 12 wide at x = 10 covers 4 to 16.
            low = Vector3::Min(low, f.position - f.size * 0.5f);
            high = Vector3::Max(high, f.position + f.size * 0.5f);
        }
        // Scenery takes the centre and half extents of the floors' box: low -6 and high 30 on an
        // axis give 12 and 18.
        LevelSceneryTemplate::Build(g.scenery, (low + high) * 0.5f, (high - low) * 0.5f, g.height);
    }
    if (g.water) {
        // Soft highlights on the water: a few long pale strips.
        for (int i = 0; i < 14; ++i) {
            // Multiplying by 37 here and 61 below, modulo 100, scatters the strips without a
            // random generator, so each build looks the same. Neither number shares a factor with
            // 100, so the 14 values do not repeat. For i = 1 on a 240 by 240 ground, x is -120 +
            // 240 * 0.37 = -31.2 and z is -120 + 240 * 0.61 = 26.4.
            const float x = -0.5f * g.size.x + g.size.x * (static_cast<float>(i * 37 % 100) / 100.0f);
            const float z = -0.5f * g.size.y + g.size.y * (static_cast<float>(i * 61 % 100) / 100.0f);
            // The strip is a child of the scaled ground, so its position is divided by the
            // ground's size and its own scale is a fraction of it: on a 240 ground it measures 12
            // by 1.44. The ground's top face is at local 0.5, and 0.51 lifts the strip just clear
            // of it.
            LevelArt::Part("Ripple", ground, PrimitiveType::Cube, {x / g.size.x, 0.51f, z / g.size.y},
                           {0.05f, 0.01f, 0.006f}, LevelArt::Flat(LevelArt::Shade(g.color, 1.25f)));
        }
    }
}

// Besides returning the component, this appends the floor's root to floorRoots_, so it must run
// once per floor and in layout order.
LevelFloor* LevelLayoutBuilder::BuildFloor(const LevelLayout::Floor& floor, GameObject* parent) {
    GameObject* root = GameObject::Create("Floor-" + floor.name, parent->transform());
    root->transform()->SetPosition(floor.position);
    auto* component = root->AddComponent<LevelFloor>();
    component->tier = floor.tier;
    const engine::Color top = floor.color.value_or(layout_.floorColor);
    // A floor with its own colour gets sides shaded from that colour; the layout's side colour
    // goes only with the layout's default top.
    const engine::Color side = floor.color ? LevelArt::Shade(top, 0.78f) : layout_.floorSideColor;
    FloorTemplate::Build(root, floor.size, top, side, layout_.ground.height);
    BuildFloorPoints(floor, root);
    floorRoots_.push_back(root);
    return component;
}

void LevelLayoutBuilder::BuildFloorPoints(const LevelLayout::Floor& floor, GameObject* root) {
    GameObject* bricks = GameObject::Create("BrickSpawnPoints", root->transform());
    int index = 0;
    // Points are numbered in the order BrickPositions gives them, grids before single points, so
    // adding a grid renumbers the single ones.
    for (const engine::Vector2& p : floor.BrickPositions()) {
        GameObject* point = GameObject::Create("BrickPoint" + std::to_string(index++), bricks->transform());
        // The y of a layout's 2D point is z in the scene. Height 0 is the floor's surface, because
        // the root stands at the centre of the top face.
        point->transform()->SetLocalPosition({p.x, 0.0f, p.y});
        point->AddComponent<BrickSpawnPoint>();
    }
    for (const LevelLayout::WanderingPoint& w : floor.wanderingPoints) {
        GameObject* point = GameObject::Create("Wander", root->transform());
        point->transform()->SetLocalPosition({w.position.x, 0.0f, w.position.y});
        point->AddComponent<AIWanderingPoint>()->canRespawnHere = w.canRespawnHere;
    }
    for (const LevelLayout::RacerSpawn& s : floor.spawnPoints) {
        GameObject* point = GameObject::Create("PlayerSpawn" + std::to_string(s.playerId), root->transform());
        point->transform()->SetLocalPosition({s.position.x, 0.0f, s.position.y});
        // The heading turns the spawn point about the vertical axis only, so a racer's start pose
        // stays upright.
        point->transform()->SetLocalEulerAngles({0.0f, s.heading, 0.0f});
        point->AddComponent<PlayerSpawnPoint>()->playerId = s.playerId;
    }
}

// Works in the bridge's own space: the object sits at the start point, turned by the heading, so
// the course and the layout's control points apply as local values. Only the exit's height is
// corrected in world space.
void LevelLayoutBuilder::BuildBridge(const LevelLayout::Bridge& b, GameObject* floorRoot) {
    GameObject* go = GameObject::Create("Bridge-" + b.name, floorRoot->transform());
    go->transform()->SetLocalPosition({b.start.x, 0.0f, b.start.y});
    go->transform()->SetLocalEulerAngles({0.0f, b.heading, 0.0f});
    auto* bridge = go->AddComponent<Bridge>();
    bridge->maxSteps = b.steps;
    bridge->bridgeWidth = b.width;
    const BridgeCourse course(b);
    if (b.isCurved()) {
        GameObject* pathObject = GameObject::Create("Path", go->transform());
        auto* path = pathObject->AddComponent<engine::BezierPath>();
        // The path object keeps its parent's pose, so the control points go in as authored and
        // pick up the start and heading from the bridge.
        path->SetControlPoints(b.controlPoints);
        bridge->spline = path;
        // Curved steps sit centred on the course: lowered by half a step, their tops meet the floors.
        bridge->stepOffset = {0.0f, STEP_LIFT - 0.5f * StepTemplate::SIZE.y, 0.0f};
    } else {
        // The slope angle comes from rise over length, and is negative because a positive pitch
        // tips forward and down. A rise of 5 over 15 gives about -18.4 degrees. A tilt set in the
        // layout replaces it, even a tilt of 0.
        bridge->bridgeLen = b.length;
        bridge->elevationEnd = b.rise;
        // Steps lie along the slope unless told otherwise, so the built bridge is a ramp a racer walks up.
        bridge->stepAngle = b.tilt.value_or(-std::atan2(b.rise, b.length) * RAD_TO_DEG);
        // Straight steps rise from the course by up to a step's height; the first starts flush.
        bridge->stepOffset = {0.0f, STEP_LIFT, 0.0f};
    }
    bridge->factionBlockLayer = GameLayers::FACTION_WALL_MASK;
    // Comes after the width, the shape, the step offset and the block layer are set; keep any new
    // setting of the bridge's shape above this call.
    bridge->CreateTriggerVolumes();

    const int targetIndex = layout_.FloorIndex(b.target);
    // A target name that matches no floor gives null. The bridge is still built, but its exit
    // keeps the height of the course's end and its gate gets no target floor.
    LevelFloor* target = targetIndex >= 0 ? floors_[static_cast<size_t>(targetIndex)] : nullptr;
    const Vector3 endDirection = course.endDirection();
    GameObject* entrance = GameObject::Create("Entrance", go->transform());
    // The entrance stands one offset back from the first step, on the floor the bridge leaves, and
    // the exit one offset beyond the last, so both lie off the steps.
    entrance->transform()->SetLocalPosition(course.start() - course.startDirection() * Bridge::autoWaypointOffset);
    bridge->entranceWayPoint = entrance->AddComponent<AIWayPoint>();
    GameObject* exit = GameObject::Create("Exit", go->transform());
    exit->transform()->SetLocalPosition(course.end() + endDirection * Bridge::autoWaypointOffset);
    if (target) {
        // At the target floor's height, whatever the course's last point says.
        Vector3 world = exit->transform()->position();
        // Set in world space because the target's height is a world value, while the exit's local
        // y counts from the floor the bridge leaves.
        world.y = layout_.floors[static_cast<size_t>(targetIndex)].position.y;
        exit->transform()->SetPosition(world);
    }
    bridge->exitWayPoint = exit->AddComponent<AIWayPoint>();

    GameObject* gateAnchor = GameObject::Create("GateAnchor", go->transform());
    gateAnchor->transform()->SetLocalPosition(course.end());
    // Turns the anchor to the course's direction at its end, so on a curved bridge the gate stands
    // across the last stretch rather than across the bridge's heading.
    gateAnchor->transform()->SetLocalRotation(Quaternion::LookRotation(endDirection));
    bridge->exitGate = GateTemplate::Build(gateAnchor, b.width, target);
    BridgeDressing::Build(go, course, b.width);
}

void LevelLayoutBuilder::BuildTrampoline(const LevelLayout::Trampoline& t, GameObject* floorRoot) {
    const int targetIndex = layout_.FloorIndex(t.targetFloor);
    // Unlike a bridge, a trampoline whose target floor is unknown is left out entirely, without a
    // message here.
    if (targetIndex < 0) return;
    // The landing point belongs to the floor it is on, so it moves with that floor.
    GameObject* targetRoot = floorRoots_[static_cast<size_t>(targetIndex)];
    GameObject* landing = GameObject::Create("TrampolineTarget", targetRoot->transform());
    landing->transform()->SetLocalPosition({t.target.x, 0.0f, t.target.y});
    landing->transform()->SetLocalEulerAngles({0.0f, t.targetHeading, 0.0f});
    // The pad goes on its own floor while the landing point stays on the target's, so the waypoint
    // is the only link between the two.
    TrampolineTemplate::Build(floorRoot, t.position, landing->AddComponent<AIWayPoint>(), t.jumpSpeed);
}

void LevelLayoutBuilder::BuildFloorItems(const LevelLayout::Floor& floor, GameObject* root) {
    for (const LevelLayout::Obstacle& o : floor.obstacles) ObstacleTemplate::Build(o.kind, root, o.position, o.heading);
    for (const LevelLayout::Pickable& p : floor.pickables) PickableTemplate::Build(p, root);
    for (const LevelLayout::Trampoline& t : floor.trampolines) BuildTrampoline(t, root);
    // The slide's target floor is not looked up here; its points, relative to the station, already
    // lead there.
    for (const LevelLayout::Slide& s : floor.slides) SlideTemplate::Build(s, root);
    for (const LevelLayout::Zone& zone : floor.zones) {
        // Only the finish is told apart, so a zone of whatever other kind becomes a death zone.
        if (zone.isFinish()) {
            LevelFinishTemplate::Build(root, zone.position, zone.size, zone.heading);
        } else {
            // The root already carries the floor's position, but this last argument is in world
            // space, so the two are added: a zone at height 0 on a floor at 5 gets 5. The plain
            // sum holds because floors are moved but not turned.
            DeathZoneTemplate::Build(zone, root, floor.position + zone.position);
        }
    }
}

}  // namespace Stackfall
