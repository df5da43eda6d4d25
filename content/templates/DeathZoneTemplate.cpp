/*
 * Builds a zone that kills racers: a trigger box with its sound and optional splash, dressed as a
 * pond or a fire pit according to the kill method. Build sets up the parts common to all zones and
 * then calls Water or Fire, which add the visible surface, a kerb and a block that keeps
 * navigation paths out. Any other kill method yields an invisible trigger without kerb or block.
 * Everything is a child of the root, whose origin is the middle of the zone's floor, so position
 * and heading apply to all of it.
 */
#include "content/templates/DeathZoneTemplate.h"

#include <algorithm>
#include <memory>

#include "content/templates/LevelArt.h"
#include "content/templates/LevelItemSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "framework/tweening/NavigationData.h"
#include "framework/tweening/WaterMaterialAnimation.h"
#include "game/level/DeathZone.h"
#include "game/level/GameLayers.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

const Color WATER = {0.18f, 0.62f, 0.95f, 1.0f};
const Color FOAM = {0.85f, 0.95f, 1.0f, 1.0f};
const Color STONE = {0.6f, 0.6f, 0.66f, 1.0f};
const Color CHAR = {0.2f, 0.13f, 0.12f, 1.0f};
const Color EMBER = {1.0f, 0.38f, 0.08f, 1.0f};
const Color GLOW = {1.0f, 0.75f, 0.2f, 1.0f};
// How high the surface of a pond or pit lies over the zone's bottom.
constexpr float SURFACE = 0.04f;

// All ponds share one water material, so one animation moves them all.
std::shared_ptr<engine::Material> WaterMaterial() {
    // The lambda runs once, on the first call. Later callers get the same object, so a change to
    // it shows on every pond.
    static std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>("Standard", "Water");
        m->SetColor(WATER);
        // The first two numbers are the tiling and the last two the offset. The two maps repeat 4
        // and 7 times, so their patterns do not line up.
        m->SetVector("_BumpMap_ST", engine::Vector4(4.0f, 4.0f, 0.0f, 0.0f));
        m->SetVector("_DetailNormalMap_ST", engine::Vector4(7.0f, 7.0f, 0.0f, 0.0f));
        return m;
    }();
    return material;
}

engine::ParticleSystem* Looping(GameObject* at, const Color& from, const Color& to, float rate, float speed, float size) {
    // The cone emits along the object's forward axis; turning it by -90 degrees about x points it
    // straight up.
    at->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* particles = at->AddComponent<engine::ParticleSystem>();
    particles->startLifetime = 0.8f;
    particles->startSpeed = speed;
    particles->startSize = size;
    particles->emissionRate = rate;
    particles->coneAngle = 15.0f;
    // At a rate of 14 and a lifetime of 0.8 seconds about 11 particles are alive at once. The cap
    // is then 14 + 8 = 22, so emission does not stall.
    particles->maxParticles = static_cast<int>(rate) + 8;
    particles->startColor = from;
    particles->endColor = to;
    at->AddComponent<engine::ParticleSystemRenderer>();
    return particles;
}

}  // namespace

DeathZone* DeathZoneTemplate::Build(const LevelLayout::Zone& zone, GameObject* parent, const Vector3& origin) {
    const char* name = zone.killMethod == DROWNING ? "Water" : zone.killMethod == BURNED ? "FirePit" : "DeathZone";
    // Without a parent the zone becomes a top-level object. The position is set after parenting
    // and in world space, so a moved parent does not shift it.
    GameObject* root = GameObject::Create(name, parent ? parent->transform() : nullptr);
    root->transform()->SetPosition(origin);
    root->transform()->SetEulerAngles({0.0f, zone.heading, 0.0f});
    root->SetLayer(GameLayers::TRIGGER_VOLUME);
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(zone.size);
    // The box is raised by half its height so that it starts at the origin: a height of 2 gives a
    // centre at 1.
    box->SetCenter({0.0f, zone.size.y * 0.5f, 0.0f});
    auto* deathZone = root->AddComponent<DeathZone>();
    // The layout stores the method as a plain value; its numbering has to match the enum's, since
    // the cast checks nothing.
    deathZone->killMethod = static_cast<UI::KillScreen::KillMethod>(zone.killMethod);
    auto* source = root->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    deathZone->soundSource = source;
    // Same choice as for the name above: whatever is neither drowning nor burning counts as a
    // fall.
    deathZone->playerSound = zone.killMethod == DROWNING ? LevelItemSounds::Splash()
                             : zone.killMethod == BURNED ? LevelItemSounds::Burn()
                                                         : LevelItemSounds::Fall();
    if (zone.splash) {
        const Color color = zone.killMethod == BURNED ? GLOW : FOAM;
        GameObject* splash = LevelArt::Burst("Splash", root, color, 30, 4.0f, zone.killMethod == BURNED ? 0.35f : 0.3f);
        splash->transform()->SetLocalPosition({0.0f, SURFACE, 0.0f});
        // The zone moves the splash to where a racer fell in and plays it there.
        auto* particles = splash->GetComponent<engine::ParticleSystem>();
        // Must come before the object is activated, otherwise the burst would play once as the
        // level is built.
        particles->playOnAwake = false;
        splash->SetActive(true);
        deathZone->splashEffect = particles;
    }
    if (zone.killMethod == DROWNING) Water(root, zone.size);
    if (zone.killMethod == BURNED) Fire(root, zone.size);
    return deathZone;
}

void DeathZoneTemplate::Water(GameObject* root, const Vector3& size) {
    GameObject* surface = LevelArt::Part("Surface", root, PrimitiveType::Cube, {0.0f, SURFACE * 0.5f, 0.0f},
                                         {size.x, SURFACE, size.z}, WaterMaterial());
    // The two layers flow in different directions, so the surface does not look like one sliding
    // picture.
    auto* flow = surface->AddComponent<OrvexGameUtils::WaterMaterialAnimation>();
    flow->layer0.flowSpeed = {0.05f, 0.02f};
    flow->layer1.flowSpeed = {-0.03f, 0.04f};
    flow->layer1.sineScale = {0.02f, 0.02f};
    // Pale ripples drift across the surface.
    for (int i = 0; i < 5; ++i) {
        // The multiplications modulo 10 scatter the ripples without a random source, so a pond of
        // a given size looks the same each time. For i = 1 and a pond 10 wide and 10 deep, x is
        // (0.7 - 0.45) * 8 = 2 and z is (0.3 - 0.45) * 8 = -1.2. Centres stay within 0.36 of the
        // size from the middle, so with this width the ripples do not reach the kerb.
        const float x = (static_cast<float>(i * 37 % 10) / 10.0f - 0.45f) * size.x * 0.8f;
        const float z = (static_cast<float>(i * 73 % 10) / 10.0f - 0.45f) * size.z * 0.8f;
        const float w = std::min(size.x, size.z) * 0.22f;
        // Lifted slightly above the water so that the two surfaces do not flicker through each
        // other.
        LevelArt::Part("Ripple", root, PrimitiveType::Cylinder, {x, SURFACE + 0.005f, z}, {w, 0.004f, w * 0.45f},
                       LevelArt::Flat(FOAM));
    }
    Rim(root, size, STONE);
    KeepOffMesh(root, size);
}

void DeathZoneTemplate::Fire(GameObject* root, const Vector3& size) {
    LevelArt::Part("Char", root, PrimitiveType::Cube, {0.0f, SURFACE * 0.5f, 0.0f}, {size.x, SURFACE, size.z},
                   LevelArt::Flat(CHAR));
    // One ember for about every 0.8 units, rounded down, but at least two each way so that a
    // narrow pit is not left with a single line.
    const int columns = std::max(2, static_cast<int>(size.x / 0.8f));
    const int rows = std::max(2, static_cast<int>(size.z / 0.8f));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Centres each ember in its cell: a pit 3 wide gets int(3.75) = 3 columns, with
            // centres at -1, 0 and 1.
            const float x = -0.5f * size.x + size.x * (static_cast<float>(c) + 0.5f) / static_cast<float>(columns);
            const float z = -0.5f * size.z + size.z * (static_cast<float>(r) + 0.5f) / static_cast<float>(rows);
            // Has the same parity as r + c, so the colours form a chessboard and the flames below
            // rise from exactly the hot embers.
            const bool hot = (r * 3 + c) % 2 == 0;
            GameObject* ember = LevelArt::Part("Ember", root, PrimitiveType::Cube, {x, SURFACE + 0.05f, z},
                                               {0.45f, 0.1f, 0.35f}, LevelArt::Flat(hot ? EMBER : GLOW));
            // A fixed, uneven turn from 0 to 89 degrees hides the grid; row 1, column 1 gives 108
            // % 90 = 18.
            ember->transform()->SetLocalEulerAngles({0.0f, static_cast<float>((r * 41 + c * 67) % 90), 0.0f});
            if ((r + c) % 2 == 0) {
                // A separate object, because Looping sets its rotation and would undo the ember's
                // turn.
                GameObject* flame = GameObject::Create("Flames", root->transform());
                flame->transform()->SetLocalPosition({x, SURFACE + 0.1f, z});
                // The end colour has zero alpha, so the flames fade out instead of vanishing.
                Looping(flame, GLOW, {0.9f, 0.15f, 0.05f, 0.0f}, 14.0f, 1.8f, 0.4f);
            }
        }
    }
    Rim(root, size, {0.32f, 0.28f, 0.3f, 1.0f});
    KeepOffMesh(root, size);
}

// A low kerb round the pond or pit makes its edge readable from the follow camera.
void DeathZoneTemplate::Rim(GameObject* root, const Vector3& size, const Color& color) {
    constexpr float W = 0.2f;
    const auto material = LevelArt::Flat(color);
    for (float side : {-1.0f, 1.0f}) {
        // The kerbs on the x sides are longer by W at both ends and fill the corners; those on the
        // z sides fit between them. For a zone of 4 by 3 the first pair is 3.4 long at x = 2.1 and
        // -2.1, the second 4 long at z = 1.6 and -1.6.
        LevelArt::Part("Rim", root, PrimitiveType::Cube, {side * (size.x + W) * 0.5f, 0.08f, 0.0f},
                       {W, 0.16f, size.z + 2.0f * W}, material);
        LevelArt::Part("Rim", root, PrimitiveType::Cube, {0.0f, 0.08f, side * (size.z + W) * 0.5f},
                       {size.x, 0.16f, W}, material);
    }
}

// Wider than the zone: paths keep only the agent's radius from it, and a racer's capsule is a little wider.
void DeathZoneTemplate::KeepOffMesh(GameObject* root, const Vector3& size) {
    // Added on each side, so a zone of 4 by 3 blocks 4.5 by 3.5. This also covers the 0.2 wide
    // kerb.
    constexpr float MARGIN = 0.25f;
    // The block is its own object, which keeps its navigation data apart from the trigger on the
    // root.
    GameObject* block = GameObject::Create("NavBlock", root->transform());
    auto* data = block->AddComponent<OrvexGameUtils::NavigationData>();
    data->area = engine::NavMesh::NOT_WALKABLE_AREA;
    data->navigationOnly = true;
    auto* source = block->AddComponent<engine::NavMeshSource>();
    source->area = engine::NavMesh::NOT_WALKABLE_AREA;
    source->size = {size.x + 2.0f * MARGIN, 1.0f, size.z + 2.0f * MARGIN};
    // Half the block's height of 1, so it stands on the zone's floor.
    source->center = {0.0f, 0.5f, 0.0f};
}

}  // namespace Stackfall
