/*
 * Assembles a closed bridge gate and wires its parts into a BridgeGate component. Looks and
 * physics are kept apart: posts, banner, stripes and glow are plain meshes, while the separate
 * Block and Portal objects hold the colliders. Build leaves the gate shut, with the block solid,
 * the portal trigger disabled and the glow inactive, and hands the component the references it
 * needs to reverse that. A part added here that should change on opening must also be listed in
 * those fields.
 */
#include "content/templates/GateTemplate.h"

#include <algorithm>
#include <string>

#include "content/templates/LevelArt.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "game/level/BridgeGate.h"
#include "game/level/GameLayers.h"
#include "game/level/LevelFloor.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

const Color POST = {0.98f, 0.98f, 1.0f, 1.0f};
const Color POST_CAP = {0.25f, 0.28f, 0.36f, 1.0f};
const Color STRIPE_DARK = {0.22f, 0.24f, 0.3f, 1.0f};
const Color STRIPE_LIGHT = {1.0f, 1.0f, 1.0f, 1.0f};

void Posts(GameObject* root, float width) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (width * 0.5f + 0.18f);
        // The cylinder's y scale is half the wanted height, as for a primitive two units tall, so
        // the post runs from the ground to HEIGHT.
        LevelArt::Part("Post", root, PrimitiveType::Cylinder, {x, GateTemplate::HEIGHT * 0.5f, 0.0f},
                       {0.26f, GateTemplate::HEIGHT * 0.5f, 0.26f}, LevelArt::Flat(POST));
        LevelArt::Part("Cap", root, PrimitiveType::Sphere, {x, GateTemplate::HEIGHT + 0.05f, 0.0f},
                       {0.36f, 0.36f, 0.36f}, LevelArt::Flat(POST_CAP));
    }
}

// The banner and its pennants start white and take the builder's colour.
OrvexGameUtils::MaterialColorTweener* Banner(GameObject* root, float width) {
    GameObject* banner = GameObject::Create("Banner", root->transform());
    banner->transform()->SetLocalPosition({0.0f, GateTemplate::HEIGHT - 0.25f, 0.0f});
    LevelArt::Part("Cloth", banner, PrimitiveType::Cube, Vector3::zero(), {width + 0.3f, 0.5f, 0.1f},
                   LevelArt::Colorizable(1.0f));
    // One pennant per half unit of width, spread evenly between insets of 0.25. A width of 3 gives
    // 6 pennants from -1.25 to 1.25, 0.5 apart; a width below 0.5 gives none.
    const int pennants = static_cast<int>(width / 0.5f);
    for (int i = 0; i < pennants; ++i) {
        // The max keeps a lone pennant from dividing by zero.
        const float x = -0.5f * width + 0.25f + static_cast<float>(i) * (width - 0.5f) / std::max(1, pennants - 1);
        LevelArt::Part("Pennant", banner, PrimitiveType::Cube, {x, -0.38f, 0.0f}, {0.22f, 0.26f, 0.04f},
                       LevelArt::Colorizable(i % 2 == 0 ? 0.8f : 1.0f));
    }
    auto* tweener = banner->AddComponent<OrvexGameUtils::MaterialColorTweener>();
    // The banner object has no mesh of its own; the coloured parts are its children, so the
    // tweener has to capture those.
    tweener->captureChildren = true;
    tweener->duration = 0.4f;
    return tweener;
}

// Only the visible stripes, at least three and stretched to fill the width exactly; a width of 2
// gives 5 stripes of 0.4. Hiding this object does not open the way, since the Block collider does
// the stopping.
GameObject* Barrier(GameObject* root, float width) {
    GameObject* barrier = GameObject::Create("Barrier", root->transform());
    const int stripes = std::max(3, static_cast<int>(width / 0.4f));
    const float stripe = width / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float x = -0.5f * width + stripe * (static_cast<float>(i) + 0.5f);
        LevelArt::Part("Stripe", barrier, PrimitiveType::Cube, {x, 1.0f, 0.0f}, {stripe, 0.22f, 0.12f},
                       LevelArt::Flat(i % 2 == 0 ? STRIPE_DARK : STRIPE_LIGHT));
    }
    return barrier;
}

}  // namespace

BridgeGate* GateTemplate::Build(GameObject* parent, float width, LevelFloor* target) {
    GameObject* root = GameObject::Create("Gate", parent->transform());
    Posts(root, width);
    auto* banner = Banner(root, width);
    GameObject* barrier = Barrier(root, width);

    GameObject* block = GameObject::Create("Block", root->transform());
    block->SetLayer(GameLayers::GROUND);
    auto* blocking = block->AddComponent<engine::BoxCollider>();
    // Slightly wider than the opening so that it reaches into the posts and leaves no gap at the
    // sides.
    blocking->SetSize({width + 0.2f, HEIGHT, 0.3f});
    blocking->SetCenter({0.0f, HEIGHT * 0.5f, 0.0f});

    GameObject* portal = GameObject::Create("Portal", root->transform());
    portal->SetLayer(GameLayers::TRIGGER_VOLUME);
    auto* trigger = portal->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({width, HEIGHT, 1.0f});
    trigger->SetCenter({0.0f, HEIGHT * 0.5f, 0.0f});
    // Must start disabled, or racers could set off the portal while the gate is still shut.
    trigger->SetEnabled(false);

    GameObject* glow = GameObject::Create("Glow", root->transform());
    LevelArt::Part("Light", glow, PrimitiveType::Cube, {0.0f, HEIGHT * 0.45f, 0.0f}, {width, HEIGHT * 0.9f, 0.04f},
                   LevelArt::Flat({1.0f, 1.0f, 0.9f, 0.28f}));
    glow->SetActive(false);

    auto* gate = root->AddComponent<BridgeGate>();
    gate->gateBlockingCollider = blocking;
    gate->gatePortalTrigger = trigger;
    gate->targetLevelFloor = target;
    // Lists the stripes alone; the block and the portal go in their own fields because they are
    // colliders to switch, not objects to hide.
    gate->elementsToHideWhenOpen = {barrier->transform()};
    gate->elementsToActivateWhenOpen = {glow->transform()};
    gate->colorTweener = banner;
    // Generated on the first Build and then shared by every gate.
    static auto fanfare = engine::AudioClip::Sweep("GateOpen", 520.0f, 1040.0f, 0.3f, 0.35f);
    gate->openClip = fanfare;
    return gate;
}

}  // namespace Stackfall
