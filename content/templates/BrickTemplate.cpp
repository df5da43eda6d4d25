/*
 * Builds the brick and registers its builder with the resource system under a path. The root
 * carries the physics and the game component, one child the visible parts with their tweeners,
 * another the pick-up trigger. Build wires these pieces into the game component, which switches
 * them later. A new brick starts inactive, kinematic and with its solid collider off, so at first
 * it can only be picked up.
 */
#include "content/templates/BrickTemplate.h"

#include "content/templates/LevelArt.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Resources.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/level/Brick.h"
#include "game/level/GameLayers.h"

namespace Stackfall {
namespace {

using engine::PrimitiveType;
using engine::Vector3;

// The root's origin is at the brick's underside, so heights below are measured from there.
constexpr Vector3 BODY = {0.56f, 0.2f, 0.32f};

}  // namespace

void BrickTemplate::Register() {
    // Passes the function itself, so no brick is built at this point.
    engine::Resources::Register(PATH, &BrickTemplate::Build);
}

engine::GameObject* BrickTemplate::Build() {
    engine::GameObject* root = engine::GameObject::Create("Brick");
    root->SetActive(false);
    root->SetLayer(GameLayers::FLYING_BRICK);

    // The body a shade under the faction colour, the top at it: the top reads as lit. The tweeners scale and
    // tint this child, so the colliders on the root keep their shapes while the brick grows or shrinks.
    engine::GameObject* visual = engine::GameObject::Create("Visual", root->transform());
    // The body spans heights 0 to 0.2 and the top 0.2 to 0.25. The top is 0.06 smaller in both
    // directions, which leaves a rim of 0.03 around it.
    LevelArt::Part("Body", visual, PrimitiveType::Cube, {0.0f, BODY.y * 0.5f, 0.0f}, BODY, LevelArt::Colorizable(0.78f));
    LevelArt::Part("Top", visual, PrimitiveType::Cube, {0.0f, BODY.y + 0.025f, 0.0f},
                   {BODY.x - 0.06f, 0.05f, BODY.z - 0.06f}, LevelArt::Colorizable(1.0f));

    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(0.2f);
    auto* solid = root->AddComponent<engine::BoxCollider>();
    // Covers body and top together, 0.25 high, so its centre is at 0.125.
    solid->SetSize({BODY.x, BODY.y + 0.05f, BODY.z});
    solid->SetCenter({0.0f, (BODY.y + 0.05f) * 0.5f, 0.0f});
    solid->SetEnabled(false);

    // A layer belongs to a whole object, so the trigger needs its own to be on another layer than
    // the root.
    engine::GameObject* pickable = engine::GameObject::Create("Pickable", root->transform());
    pickable->SetLayer(GameLayers::PICKABLE);
    auto* trigger = pickable->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // Reaches 0.1 beyond the brick at its ends and 0.15 at its sides, and up to 0.6, so a racer
    // need not touch the brick itself.
    trigger->SetSize({BODY.x + 0.2f, 0.6f, BODY.z + 0.3f});
    trigger->SetCenter({0.0f, 0.3f, 0.0f});

    auto* color = visual->AddComponent<OrvexGameUtils::MaterialColorTweener>();
    // The tweener's own object has no renderer; the colours are on its children.
    color->captureChildren = true;
    color->duration = 0.25f;
    auto* scale = visual->AddComponent<OrvexGameUtils::ScaleTweener>();
    scale->duration = 0.3f;
    scale->mode = OrvexGameUtils::Tweening::TweeningMode::Bouncy;

    auto* brick = root->AddComponent<Brick>();
    brick->height = STACK_HEIGHT;
    brick->rb = body;
    brick->dynamicCollider = solid;
    brick->pickableCollider = trigger;
    brick->colorTweener = color;
    brick->scaleTweener = scale;
    // Static, so the clips are generated once, by the first brick, and shared by the later ones.
    static auto pop = engine::AudioClip::Sweep("BrickPickup", 700.0f, 1100.0f, 0.07f, 0.3f);
    static auto popNeutral = engine::AudioClip::Sweep("BrickPickupNeutral", 500.0f, 800.0f, 0.07f, 0.3f);
    brick->pickupSounds = {pop};
    brick->pickupSoundsNeutral = {popNeutral};
    return root;
}

}  // namespace Stackfall
