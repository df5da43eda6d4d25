/*
 * Builds a power-up token as a chain of nested objects, one for each kind of motion: position,
 * then scale, then spin. Keeping them apart lets the two tweeners and the rotation run at once
 * without overwriting each other's values. The coin and its symbols sit at the end of the chain,
 * while the trigger hangs directly under the root and so neither moves, grows nor turns. The
 * power-up type picks colour and symbol; the layout's kind separately picks the component class.
 */
#include "content/templates/PickableTemplate.h"

#include "content/templates/LevelArt.h"
#include "content/templates/LevelItemSounds.h"
#include "engine/physics/BoxCollider.h"
#include "framework/tweening/AutoRotation.h"
#include "framework/tweening/PositionTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/level/GameLayers.h"
#include "game/level/PickableMagnet.h"
#include "game/level/PickablePowerUp.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr float FLOAT_HEIGHT = 1.0f;
const Color WHITE = {0.98f, 0.98f, 0.98f, 1.0f};
const Color GOLD = {1.0f, 0.8f, 0.2f, 1.0f};
const Color MAGNET_RED = {0.92f, 0.18f, 0.2f, 1.0f};
const Color SHADOW = {0.1f, 0.1f, 0.15f, 0.35f};

// Symbols are drawn from these flat boxes. The roll turns a box about z, within the plane of the
// face, so its thickness stays along z.
GameObject* Bar(GameObject* face, const Vector3& at, const Vector3& size, float roll, const Color& color) {
    GameObject* bar = LevelArt::Part("Mark", face, PrimitiveType::Cube, at, size, LevelArt::Flat(color));
    bar->transform()->SetLocalEulerAngles({0.0f, 0.0f, roll});
    return bar;
}

}  // namespace

// Takes any number: values outside 1 to 3 fall to the power colour, as they fall to the power
// symbol in Symbol.
Color PickableTemplate::ColorOf(int powerUpType) {
    switch (powerUpType) {
        case 1: return {1.0f, 0.62f, 0.1f, 1.0f};    // speed: orange
        case 2: return {0.2f, 0.5f, 0.98f, 1.0f};    // magnet: blue
        case 3: return {0.25f, 0.78f, 0.4f, 1.0f};   // lock: green
        default: return {0.93f, 0.22f, 0.32f, 1.0f};  // power: red
    }
}

PickablePowerUp* PickableTemplate::Build(const LevelLayout::Pickable& p, GameObject* floorRoot) {
    static const char* NAMES[] = {"PowerToken", "SpeedToken", "MagnetToken", "LockToken"};
    // The mask keeps the index within the four names whatever the layout holds; 4 becomes 0, for
    // example. It affects only the object's name.
    GameObject* root = GameObject::Create(NAMES[p.powerUpType & 3], floorRoot->transform());
    root->transform()->SetLocalPosition(p.position);
    root->transform()->SetLocalEulerAngles({0.0f, p.heading, 0.0f});
    // PickableMagnet derives from PickablePowerUp, so the set-up below serves both. The class
    // follows the kind, not the type, so a magnet entry needs both its kind and type 2 to behave
    // and look alike.
    PickablePowerUp* token =
        p.kind == "magnet" ? root->AddComponent<PickableMagnet>() : root->AddComponent<PickablePowerUp>();
    // The cast assumes that the enum's values are the same numbers that ColorOf and Symbol switch
    // on.
    token->powerUpType = static_cast<PowerUpType>(p.powerUpType);
    token->localPlayerOnly = p.localPlayerOnly;
    token->pickupSound = LevelItemSounds::PickUp();

    // Float drops in and lifts away; Visual grows in; Spin turns the coin for ever.
    GameObject* floating = GameObject::Create("Float", root->transform());
    auto* lift = floating->AddComponent<OrvexGameUtils::PositionTweener>();
    lift->tr = floating->transform();
    lift->duration = 0.4f;
    token->posTweener = lift;
    GameObject* visual = GameObject::Create("Visual", floating->transform());
    auto* grow = visual->AddComponent<OrvexGameUtils::ScaleTweener>();
    grow->tr = visual->transform();
    // Equal to the lift's duration, so growth and drop end together when they are started
    // together.
    grow->duration = 0.4f;
    token->scaleTweener = grow;
    // Belongs to Visual and not to Spin, so it grows with the token but stays flat and still under
    // the turning coin.
    LevelArt::Part("Shadow", visual, PrimitiveType::Cylinder, {0.0f, 0.02f, 0.0f}, {0.7f, 0.01f, 0.7f},
                   LevelArt::Flat(SHADOW));
    GameObject* spin = GameObject::Create("Spin", visual->transform());
    // The height is set on Spin, not on Float, because the position tweener drives Float's
    // transform.
    spin->transform()->SetLocalPosition({0.0f, FLOAT_HEIGHT, 0.0f});
    spin->AddComponent<OrvexGameUtils::AutoRotation>()->rotationSpeed = {0.0f, 120.0f, 0.0f};
    const Color color = ColorOf(p.powerUpType);
    GameObject* coin = LevelArt::Part("Coin", spin, PrimitiveType::Cylinder, {0.0f, 0.0f, 0.0f}, {0.9f, 0.06f, 0.9f},
                                      LevelArt::Flat(color));
    // Stands the cylinder on its edge: its axis turns from y to z, so the flat sides face the two
    // symbol holders at z = -0.07 and 0.07.
    coin->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Wider than the coin but thinner, so it shows as a darker ring around the edge without
    // covering the flat sides.
    GameObject* rim = LevelArt::Part("Rim", spin, PrimitiveType::Cylinder, {0.0f, 0.0f, 0.0f}, {1.0f, 0.05f, 1.0f},
                                     LevelArt::Flat(LevelArt::Shade(color, 0.7f)));
    rim->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        GameObject* face = GameObject::Create("Face", spin->transform());
        face->transform()->SetLocalPosition({0.0f, 0.0f, side * 0.07f});
        Symbol(face, p.powerUpType);
    }

    GameObject* trigger = GameObject::Create("Trigger", root->transform());
    trigger->SetLayer(GameLayers::TRIGGER_VOLUME);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({1.2f, 1.8f, 1.2f});
    // The box reaches from the floor to 1.8, around the coin's centre at 1.0.
    box->SetCenter({0.0f, 0.9f, 0.0f});
    token->triggerCollider = box;
    return token;
}

void PickableTemplate::Symbol(GameObject* face, int powerUpType) {
    const Vector3 thin = {0.5f, 0.12f, 0.04f};
    switch (powerUpType) {
        case 1:  // two chevrons: >>
            // In each pair the upper bar slopes down toward +x and the lower one slopes up, so
            // they meet near y = 0 and form a point on the +x side.
            for (float x : {-0.12f, 0.12f}) {
                Bar(face, {x, 0.07f, 0.0f}, {0.26f, 0.09f, 0.04f}, -40.0f, WHITE);
                Bar(face, {x, -0.07f, 0.0f}, {0.26f, 0.09f, 0.04f}, 40.0f, WHITE);
            }
            break;
        case 2:  // a horseshoe magnet with red poles
            Bar(face, {0.0f, -0.14f, 0.0f}, {0.44f, 0.12f, 0.04f}, 0.0f, WHITE);
            // The arms span y from -0.10 to 0.14. They overlap the base, whose top is at -0.08,
            // and the red poles begin exactly where they end.
            for (float x : {-0.16f, 0.16f}) {
                Bar(face, {x, 0.02f, 0.0f}, {0.12f, 0.24f, 0.04f}, 0.0f, WHITE);
                Bar(face, {x, 0.2f, 0.0f}, {0.12f, 0.12f, 0.04f}, 0.0f, MAGNET_RED);
            }
            break;
        case 3:  // a padlock: gold body under a white shackle
            Bar(face, {0.0f, -0.08f, 0.0f}, {0.38f, 0.28f, 0.04f}, 0.0f, GOLD);
            Bar(face, {0.0f, 0.22f, 0.0f}, {0.26f, 0.06f, 0.04f}, 0.0f, WHITE);
            // The legs stand at the ends of the shackle's 0.26 wide top bar and run from 0.04 to
            // 0.22, so they reach from inside the body into that bar.
            for (float x : {-0.13f, 0.13f}) Bar(face, {x, 0.13f, 0.0f}, {0.06f, 0.18f, 0.04f}, 0.0f, WHITE);
            Bar(face, {0.0f, -0.08f, -0.01f}, {0.06f, 0.1f, 0.04f}, 0.0f, {0.35f, 0.25f, 0.1f, 1.0f});
            break;
        default:  // power: a four-pointed star of crossed bars
            Bar(face, {0.0f, 0.0f, 0.0f}, thin, 0.0f, WHITE);
            Bar(face, {0.0f, 0.0f, 0.0f}, thin, 90.0f, WHITE);
            // The gold diagonals are shorter than the white bars, 0.3 against 0.5, so the four
            // white points stand out.
            Bar(face, {0.0f, 0.0f, 0.0f}, {0.3f, 0.1f, 0.04f}, 45.0f, GOLD);
            Bar(face, {0.0f, 0.0f, 0.0f}, {0.3f, 0.1f, 0.04f}, -45.0f, GOLD);
            break;
    }
}

}  // namespace Stackfall
