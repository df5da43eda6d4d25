/*
 * Assembles a bomb or a puddle of goo as a small object tree and wires its parts into the obstacle
 * component. Build checks the kind and places the root, then Bomb or Puddle adds the component,
 * the visible parts, the effects and the sounds. Both finish in Common, which adds what the two
 * share: trigger, navigation obstacle and sound source. The visible parts hang under a separate
 * child that the grow-in tweener scales, while effects and trigger hang under the root, outside
 * that scaling.
 */
#include "content/templates/ObstacleTemplate.h"

#include "content/templates/LevelArt.h"
#include "content/templates/LevelItemSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/level/BombObstacle.h"
#include "game/level/GameLayers.h"
#include "game/level/SlowDownObstacle.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

const Color BOMB_BLACK = {0.13f, 0.13f, 0.17f, 1.0f};
const Color BOMB_SHINE = {0.45f, 0.47f, 0.55f, 1.0f};
const Color FUSE = {0.82f, 0.68f, 0.45f, 1.0f};
const Color SPARK = {1.0f, 0.82f, 0.2f, 1.0f};
const Color FIRE = {1.0f, 0.45f, 0.1f, 1.0f};
const Color SMOKE = {0.85f, 0.85f, 0.85f, 0.9f};
const Color GOO = {0.58f, 0.2f, 0.78f, 1.0f};
const Color GOO_LIGHT = {0.78f, 0.48f, 0.95f, 1.0f};

// The part the grow-in scales, so that the trigger keeps its size.
template <class T>
GameObject* Visual(GameObject* root, T* obstacle) {
    GameObject* visual = GameObject::Create("Visual", root->transform());
    // T is the concrete obstacle type, and all it needs is a scaleTweener field that accepts this
    // tweener. The tweener drives the child's own transform, so parts that should grow must be
    // parented to the returned object.
    auto* tweener = visual->AddComponent<OrvexGameUtils::ScaleTweener>();
    tweener->tr = visual->transform();
    obstacle->scaleTweener = tweener;
    return visual;
}

// The spark at the fuse's end never stops while the bomb is armed.
void LitFuse(GameObject* visual) {
    GameObject* fuse = LevelArt::Part("Fuse", visual, PrimitiveType::Cylinder, {0.12f, 1.02f, 0.0f},
                                      {0.07f, 0.16f, 0.07f}, LevelArt::Flat(FUSE));
    // Tips the fuse's upper end toward +x, where the spark sits at x = 0.2. Moving one means
    // moving the other, and the particle source as well.
    fuse->transform()->SetLocalEulerAngles({0.0f, 0.0f, -25.0f});
    LevelArt::Part("Spark", visual, PrimitiveType::Sphere, {0.2f, 1.2f, 0.0f}, {0.16f, 0.16f, 0.16f},
                   LevelArt::Flat(SPARK));
    GameObject* sparks = GameObject::Create("Sparks", visual->transform());
    sparks->transform()->SetLocalPosition({0.2f, 1.22f, 0.0f});
    sparks->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    particles->startLifetime = 0.35f;
    particles->startSpeed = 1.4f;
    particles->startSize = 0.08f;
    // At 30 a second and 0.35 seconds of life, about 10 or 11 sparks are alive at once, so the cap
    // of 24 does not thin the stream.
    particles->emissionRate = 30.0f;
    particles->coneAngle = 60.0f;
    particles->maxParticles = 24;
    particles->startColor = SPARK;
    // The end colour has zero alpha, so a spark fades out instead of vanishing at once.
    particles->endColor = {1.0f, 0.4f, 0.1f, 0.0f};
    sparks->AddComponent<engine::ParticleSystemRenderer>();
}

}  // namespace

PlayerObstacle* ObstacleTemplate::Build(const std::string& kind, GameObject* floorRoot, const Vector3& position,
                                        float heading) {
    // Rejects an unknown kind before any object is created, so nothing is left under the floor and
    // the caller gets null. The two choices below treat whatever is not "bomb" as the puddle, so a
    // new kind has to be added there as well as here.
    if (kind != "bomb" && kind != "slowDown") return nullptr;
    GameObject* root = GameObject::Create(kind == "bomb" ? "Bomb" : "SlowDown", floorRoot->transform());
    root->transform()->SetLocalPosition(position);
    // The heading turns the obstacle about the vertical axis only; it stays level with its floor.
    root->transform()->SetLocalEulerAngles({0.0f, heading, 0.0f});
    return kind == "bomb" ? Bomb(root) : Puddle(root);
}

PlayerObstacle* ObstacleTemplate::Bomb(GameObject* root) {
    auto* bomb = root->AddComponent<BombObstacle>();
    GameObject* visual = Visual(root, bomb);
    LevelArt::Part("Body", visual, PrimitiveType::Sphere, {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f},
                   LevelArt::Flat(BOMB_BLACK));
    LevelArt::Part("Shine", visual, PrimitiveType::Sphere, {-0.2f, 0.75f, -0.33f}, {0.2f, 0.14f, 0.1f},
                   LevelArt::Flat(BOMB_SHINE));
    LevelArt::Part("Cap", visual, PrimitiveType::Cylinder, {0.0f, 0.98f, 0.0f}, {0.34f, 0.08f, 0.34f},
                   LevelArt::Flat(BOMB_SHINE));
    LitFuse(visual);
    bomb->explosionFx = LevelArt::Burst("Explosion", root, FIRE, 40, 5.0f, 0.35f);
    bomb->defusedFx = LevelArt::Burst("Defused", root, SMOKE, 20, 2.0f, 0.3f);
    bomb->explosionSound = LevelItemSounds::Explosion();
    bomb->defusedSound = LevelItemSounds::Defused();
    // The box is 1.2 high, taller than the body, so that it takes in the cap and part of the fuse.
    Common(root, bomb, {1.0f, 1.2f, 1.0f});
    return bomb;
}

PlayerObstacle* ObstacleTemplate::Puddle(GameObject* root) {
    auto* puddle = root->AddComponent<SlowDownObstacle>();
    GameObject* visual = Visual(root, puddle);
    // The lobe's centre lies 0.005 higher than the goo's at equal thickness, so the two
    // overlapping tops do not share a plane.
    LevelArt::Part("Goo", visual, PrimitiveType::Cylinder, {0.0f, 0.03f, 0.0f}, {1.6f, 0.03f, 1.35f},
                   LevelArt::Flat(GOO));
    LevelArt::Part("Lobe", visual, PrimitiveType::Cylinder, {0.5f, 0.035f, 0.4f}, {0.7f, 0.03f, 0.6f},
                   LevelArt::Flat(GOO));
    const Vector3 bubbles[] = {{-0.35f, 0.08f, 0.15f}, {0.25f, 0.08f, -0.3f}, {0.55f, 0.08f, 0.45f}, {-0.1f, 0.07f, -0.1f}};
    float size = 0.22f;
    for (const Vector3& at : bubbles) {
        LevelArt::Part("Bubble", visual, PrimitiveType::Sphere, at, {size, size * 0.7f, size}, LevelArt::Flat(GOO_LIGHT));
        // The bubbles shrink in array order: 0.22, 0.19, 0.16, 0.13. The size stays above zero for
        // up to eight entries, so a longer list needs a smaller step.
        size -= 0.03f;
    }
    puddle->activationFx = LevelArt::Burst("Splat", root, GOO_LIGHT, 24, 2.5f, 0.25f);
    puddle->defusedFx = LevelArt::Burst("Dried", root, SMOKE, 16, 1.5f, 0.3f);
    puddle->activateionSound = LevelItemSounds::Squelch();
    puddle->defusedSound = LevelItemSounds::Defused();
    // The box is far taller than the flat goo, reaching 0.8 above the floor, so it does not depend
    // on touching the thin surface itself.
    Common(root, puddle, {1.6f, 0.8f, 1.4f});
    return puddle;
}

// Expects the component to be on the root already and fills in its remaining references. The size
// serves both trigger and navigation obstacle, so the area that sets the obstacle off and the area
// that paths go by stay the same.
void ObstacleTemplate::Common(GameObject* root, PlayerObstacle* obstacle, const Vector3& size) {
    GameObject* trigger = GameObject::Create("Trigger", root->transform());
    // The layer is set on this child alone; the root and the visual keep theirs.
    trigger->SetLayer(GameLayers::TRIGGER_VOLUME);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    // Half the height lifts the box so that it stands on the floor: a size of 1.2 gives a centre
    // of 0.6 and a range from 0 to 1.2.
    box->SetCenter({0.0f, size.y * 0.5f, 0.0f});
    obstacle->triggerCollider = box;
    auto* nav = root->AddComponent<engine::NavMeshObstacle>();
    nav->size = size;
    nav->center = {0.0f, size.y * 0.5f, 0.0f};
    obstacle->navObastacle = nav;
    auto* source = root->AddComponent<engine::AudioSource>();
    // The source is there for sounds played on an event, so it must not start by itself when the
    // object wakes.
    source->playOnAwake = false;
    obstacle->soundSource = source;
}

}  // namespace Stackfall
