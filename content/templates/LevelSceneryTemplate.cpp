/*
 * Rings a level with sixteen props of one kind, each worked out from its index alone. Build picks
 * the angle, distance, size and turn through Spread, then passes the size and index to Island,
 * Rocks or Cloud, which add the meshes in the prop's local space. Spread's salt separates the
 * choices: Build uses 1 to 5 and the shape methods start at 6, so a new choice needs an unused
 * salt to avoid moving in step with another.
 */
#include "content/templates/LevelSceneryTemplate.h"

#include <cmath>

#include "content/templates/LevelArt.h"
#include "engine/core/GameObject.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr int PROPS = 16;
constexpr float TURN = 6.2831853f;

const Color SAND = {0.95f, 0.86f, 0.62f, 1.0f};
const Color TRUNK = {0.55f, 0.36f, 0.22f, 1.0f};
const Color LEAVES = {0.35f, 0.7f, 0.32f, 1.0f};
const Color ROCK = {0.72f, 0.48f, 0.34f, 1.0f};
const Color ROCK_DARK = {0.56f, 0.36f, 0.26f, 1.0f};
const Color CLOUD = {1.0f, 1.0f, 1.0f, 1.0f};

// A fixed spread of values in 0 .. 1 for prop k.
float Spread(int k, int salt) {
    const int v = (k * 73 + salt * 151 + 17) % 101;
    return static_cast<float>(v) / 100.0f;
}

}  // namespace

void LevelSceneryTemplate::Build(const std::string& kind, const Vector3& center, const Vector3& halfExtent,
                                 float groundHeight) {
    // Leaves before anything is created, so an unknown kind adds no empty Scenery object.
    if (kind != "islands" && kind != "rocks" && kind != "clouds") return;
    GameObject* scenery = GameObject::Create("Scenery");
    for (int k = 0; k < PROPS; ++k) {
        // Each prop has a slot of 22.5 degrees and moves only within its first half, so neighbours
        // stay at least 11.25 degrees apart.
        const float angle = TURN * (static_cast<float>(k) + 0.5f * Spread(k, 1)) / PROPS;
        const float distance = 8.0f + 22.0f * Spread(k, 2);
        const float size = 2.0f + 3.0f * Spread(k, 3);
        GameObject* prop = GameObject::Create("Prop", scenery->transform());
        float height = groundHeight;
        if (kind == "clouds") height = groundHeight + 3.0f + 8.0f * Spread(k, 4);
        // The distance, 8 to 30, is added to each half extent, so the ring stretches with a long
        // level instead of being a circle.
        prop->transform()->SetPosition(
            {center.x + std::sin(angle) * (halfExtent.x + distance), height,
             center.z + std::cos(angle) * (halfExtent.z + distance)});
        prop->transform()->SetEulerAngles({0.0f, 360.0f * Spread(k, 5), 0.0f});
        if (kind == "islands") Island(prop, size, k);
        if (kind == "rocks") Rocks(prop, size, k);
        if (kind == "clouds") Cloud(prop, size, k);
    }
}

// One to three trees in a row centred on the island; three trees at size 4 stand at -2, 0 and 2.
// The sand's top is at 0.4, which is where the trunks start.
void LevelSceneryTemplate::Island(GameObject* root, float size, int seed) {
    LevelArt::Part("Sand", root, PrimitiveType::Cylinder, {0.0f, 0.1f, 0.0f}, {size * 2.0f, 0.3f, size * 2.0f},
                   LevelArt::Flat(SAND));
    const int trees = 1 + seed % 3;
    for (int t = 0; t < trees; ++t) {
        const float x = (static_cast<float>(t) - 0.5f * static_cast<float>(trees - 1)) * size * 0.5f;
        const float tall = 1.6f + Spread(seed, 6 + t);
        LevelArt::Part("Trunk", root, PrimitiveType::Cylinder, {x, 0.4f + tall * 0.5f, 0.0f},
                       {0.3f, tall * 0.5f, 0.3f}, LevelArt::Flat(TRUNK));
        LevelArt::Part("Leaves", root, PrimitiveType::Sphere, {x, 0.4f + tall + 0.6f, 0.0f}, {1.8f, 1.5f, 1.8f},
                       LevelArt::Flat(LEAVES));
    }
}

void LevelSceneryTemplate::Rocks(GameObject* root, float size, int seed) {
    const int stones = 2 + seed % 3;
    for (int s = 0; s < stones; ++s) {
        // Each stone is a fifth of the size narrower than the one before. Four stones at most
        // leave the last at 0.4 of the size; a sixth would have no width.
        const float w = size * (1.0f - 0.2f * static_cast<float>(s));
        const float h = size * (0.8f + 1.4f * Spread(seed, 7 + s));
        // Raised by half its height, so the stone stands on the ground however tall it is.
        GameObject* stone = LevelArt::Part("Stone", root, PrimitiveType::Cube,
                                           {0.6f * static_cast<float>(s) * size, h * 0.5f, 0.3f * size * static_cast<float>(s % 2)},
                                           {w, h, w * 0.8f}, LevelArt::Flat(s % 2 == 0 ? ROCK : ROCK_DARK));
        stone->transform()->SetLocalEulerAngles({0.0f, 25.0f * static_cast<float>(s), 0.0f});
    }
}

void LevelSceneryTemplate::Cloud(GameObject* root, float size, int seed) {
    const int puffs = 3 + seed % 3;
    for (int p = 0; p < puffs; ++p) {
        // Puffs are 0.7 of the size apart but at least 1.4 wide, so they overlap into one cloud.
        const float x = (static_cast<float>(p) - 0.5f * static_cast<float>(puffs - 1)) * size * 0.7f;
        const float s = size * (1.0f + 0.6f * Spread(seed, 9 + p));
        LevelArt::Part("Puff", root, PrimitiveType::Sphere, {x, 0.0f, 0.3f * size * static_cast<float>(p % 2)},
                       {s * 1.4f, s * 0.8f, s}, LevelArt::Flat(CLOUD));
    }
}

}  // namespace Stackfall
