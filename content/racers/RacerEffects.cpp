/*
 * Builds the racer's six effects out of coloured primitives and particle emitters, all under one
 * "Fx" group that moves with the racer. Build stores the root of each effect on the character and
 * switches it off, so showing an effect later only takes activating its object. Positions are
 * local to the racer, with heights measured up from the feet. The magnet ring alone takes its size
 * from the character; the others have fixed dimensions.
 */
#include "content/racers/RacerEffects.h"

#include "content/racers/RacerFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/data/GameConstants.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using Piece = RacerFigure::Piece;

// Alpha below 1 lets the racer show through the glow, ring and shield; only the steel is opaque.
const Color GOLD{1.0f, 0.78f, 0.2f, 0.35f};
const Color CYAN{0.55f, 0.95f, 1.0f, 0.8f};
const Color MAGNET_BLUE{0.35f, 0.55f, 1.0f, 0.45f};
const Color SHIELD_BLUE{0.45f, 0.8f, 1.0f, 0.3f};
const Color STEEL{0.75f, 0.78f, 0.82f, 1.0f};
const Color PURPLE{0.55f, 0.25f, 0.75f, 0.85f};

// An empty node that gives an effect one transform to move, turn or switch off as a whole.
GameObject* Group(const char* name, GameObject* parent, const Vector3& position = Vector3::zero()) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(position);
    return go;
}

// Filled by position in the brace lists below, so changing the order of the fields silently
// changes every effect. A steady emitter sets `rate` and leaves `burst` at 0; the respawn effect
// does the reverse.
struct Emission {
    float lifetime;
    float speed;
    float size;
    float rate;
    int burst;
    float cone;
    float gravity;
    Color start;
    Color end;
};

// The cone opens along the object's forward axis, so callers aim an emitter by rotating its
// object.
engine::ParticleSystem* Particles(GameObject* go, const Emission& e, bool loop = true) {
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->loop = loop;
    particles->duration = loop ? 5.0f : 1.0f;
    particles->startLifetime = e.lifetime;
    particles->startSpeed = e.speed;
    particles->startSize = e.size;
    particles->emissionRate = e.rate;
    particles->burstCount = e.burst;
    particles->coneAngle = e.cone;
    particles->gravityModifier = e.gravity;
    // Well above what any of these emitters needs: the aura's sparks hold about 24 times 0.8, or
    // 19, alive at once, and the respawn burst releases 48.
    particles->maxParticles = 96;
    particles->startColor = e.start;
    // Each caller passes an end colour with alpha 0, so particles fade out instead of vanishing
    // suddenly.
    particles->endColor = e.end;
    go->AddComponent<engine::ParticleSystemRenderer>();
    return particles;
}

}  // namespace

void RacerEffects::Build(GameObject* root, PlayerCharacter* chara) {
    GameObject* fx = Group("Fx", root);
    // Read once, here: a radius changed after the build does not resize the ring.
    const float reach = chara->zappingRadius * GameConstants::magnetRadiusMultiplier;
    chara->superPowerFxRoot = BuildAura(fx)->transform();
    chara->superSpeedFxRoot = BuildSpeedStreaks(fx)->transform();
    chara->magnetFxRoot = BuildMagnetRing(fx, reach)->transform();
    chara->lockFxRoot = BuildLockShield(fx)->transform();
    chara->slowDownFxRoot = BuildSlowDownCloud(fx)->transform();
    chara->respawnFxRoot = BuildRespawnBurst(fx)->transform();
    // Switched off only after everything is attached, so no effect shows until the game asks for
    // it.
    for (engine::Transform* effect :
         {chara->superPowerFxRoot.Get(), chara->superSpeedFxRoot.Get(), chara->magnetFxRoot.Get(),
          chara->lockFxRoot.Get(), chara->slowDownFxRoot.Get(), chara->respawnFxRoot.Get()}) {
        effect->gameObject()->SetActive(false);
    }
}

// A golden glow around the whole body, with sparks rising from it.
GameObject* RacerEffects::BuildAura(GameObject* fx) {
    GameObject* aura = Group("Aura", fx);
    // Centred at 0.95 and 2.1 high, the glow reaches from just below the feet to a height of 2.0.
    RacerFigure::AddPiece(aura->transform(),
                          {"Glow", PrimitiveType::Sphere, {0.0f, 0.95f, 0.0f}, {1.3f, 2.1f, 1.3f}, {}},
                          RacerFigure::Paint(GOLD));
    GameObject* sparks = Group("Sparks", aura, {0.0f, 0.1f, 0.0f});
    sparks->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // emits upwards
    Particles(
        sparks,
        {0.8f, 1.8f, 0.12f, 24.0f, 0, 40.0f, 0.0f, {1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.0f}});
    return aura;
}

// Thin bright streaks left behind at hip and shoulder height.
GameObject* RacerEffects::BuildSpeedStreaks(GameObject* fx) {
    GameObject* streaks = Group("SpeedStreaks", fx);
    for (const float height : {0.5f, 1.3f}) {
        GameObject* emitter = Group("Streak", streaks, {0.0f, height, -0.3f});
        emitter->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // emits backwards
        // At speed 6 for 0.3 seconds a streak trails about 1.8 units. The end colour is the same
        // cyan with alpha 0, so only its opacity changes.
        Particles(emitter, {0.3f, 6.0f, 0.07f, 40.0f, 0, 12.0f, 0.0f, CYAN, {CYAN.r, CYAN.g, CYAN.b, 0.0f}});
    }
    return streaks;
}

// A flat ring on the ground as wide as the magnet reaches, so the player sees which bricks fly in.
GameObject* RacerEffects::BuildMagnetRing(GameObject* fx, float reach) {
    // Lifted slightly so that the flat disc does not coincide with the floor's surface and
    // flicker.
    GameObject* ring = Group("MagnetRing", fx, {0.0f, 0.03f, 0.0f});
    // The scale is a diameter while `reach` is a radius: a reach of 3 needs a disc 6 across.
    const float across = 2.0f * reach;
    RacerFigure::AddPiece(ring->transform(),
                          {"Disc", PrimitiveType::Cylinder, {}, {across, 0.01f, across}, {}},
                          RacerFigure::Paint(MAGNET_BLUE));
    // Thicker than the disc and raised a little, so its top stays visible above it.
    RacerFigure::AddPiece(ring->transform(),
                          {"Core", PrimitiveType::Cylinder, {0.0f, 0.01f, 0.0f}, {0.35f, 0.02f, 0.35f}, {}},
                          RacerFigure::Paint({0.9f, 0.2f, 0.25f, 1.0f}));
    return ring;
}

// A see-through dome over the racer and a padlock floating above the head.
GameObject* RacerEffects::BuildLockShield(GameObject* fx) {
    GameObject* shield = Group("LockShield", fx);
    RacerFigure::AddPiece(shield->transform(),
                          {"Dome", PrimitiveType::Sphere, {0.0f, 0.9f, 0.0f}, {1.5f, 2.2f, 1.5f}, {}},
                          RacerFigure::Paint(SHIELD_BLUE));
    // The dome ends at 0.9 + 1.1 = 2.0 and the padlock's body begins at 2.25 - 0.11 = 2.14, so the
    // two never touch.
    GameObject* padlock = Group("Padlock", shield, {0.0f, 2.25f, 0.0f});
    RacerFigure::AddPiece(padlock->transform(), {"Body", PrimitiveType::Cube, {}, {0.28f, 0.22f, 0.1f}, {}},
                          RacerFigure::Paint({1.0f, 0.8f, 0.2f, 1.0f}));
    // Turned 90 degrees, the thin cylinder stands upright as a round plate. Its lower edge, at
    // 0.07, is sunk into the body, whose top is at 0.11, so only the upper part shows as the bow.
    RacerFigure::AddPiece(
        padlock->transform(),
        {"Shackle", PrimitiveType::Cylinder, {0.0f, 0.16f, 0.0f}, {0.18f, 0.02f, 0.18f}, {90.0f, 0.0f, 0.0f}},
        RacerFigure::Paint(STEEL));
    return shield;
}

// A small purple cloud over the head that drips.
GameObject* RacerEffects::BuildSlowDownCloud(GameObject* fx) {
    GameObject* cloud = Group("SlowDownCloud", fx, {0.0f, 2.3f, 0.0f});
    // The side puffs overlap the middle one and differ in size and height, which makes the three
    // spheres read as one uneven cloud.
    const Piece puffs[] = {
        {"Puff", PrimitiveType::Sphere, {0.0f, 0.0f, 0.0f}, {0.5f, 0.32f, 0.45f}, {}},
        {"Puff", PrimitiveType::Sphere, {-0.25f, -0.04f, 0.05f}, {0.36f, 0.26f, 0.34f}, {}},
        {"Puff", PrimitiveType::Sphere, {0.26f, -0.03f, -0.04f}, {0.38f, 0.27f, 0.34f}, {}}};
    for (const Piece& puff : puffs)
        RacerFigure::AddPiece(cloud->transform(), puff, RacerFigure::Paint(PURPLE));
    GameObject* drops = Group("Drops", cloud, {0.0f, -0.1f, 0.0f});
    drops->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // emits downwards
    // The drops leave slowly, at 0.5, and gravity then speeds them up, so they seem to fall rather
    // than to be sprayed.
    Particles(drops,
              {0.6f, 0.5f, 0.06f, 14.0f, 0, 30.0f, 0.4f, {0.7f, 0.4f, 0.9f, 0.9f}, {0.5f, 0.2f, 0.7f, 0.0f}});
    return cloud;
}

// One burst of sparks, thrown up from the feet each time the object is switched on.
GameObject* RacerEffects::BuildRespawnBurst(GameObject* fx) {
    GameObject* burst = Group("RespawnBurst", fx, {0.0f, 0.1f, 0.0f});
    burst->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // emits upwards
    // With a rate of 0 and no looping, the 48 sparks are all that each activation emits. They live
    // 0.9 seconds, within the system's 1 second duration.
    engine::ParticleSystem* sparks = Particles(
        burst,
        {0.9f, 4.0f, 0.15f, 0.0f, 48, 60.0f, 0.6f, {1.0f, 1.0f, 0.85f, 1.0f}, {1.0f, 0.7f, 0.2f, 0.0f}},
        false);
    sparks->playOnAwake = true;
    return burst;
}

}  // namespace Stackfall
