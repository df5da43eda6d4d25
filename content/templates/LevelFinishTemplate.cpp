/*
 * Builds the finish as one object under the floor's root, so that position and heading turn the
 * pad, the arch and the zone together. Pad and Arch add meshes only, both scaled from the same
 * size, and the FinishZone added last receives that size too. Changing one of the three without
 * the others would make the finish look different from where it counts.
 */
#include "content/templates/LevelFinishTemplate.h"

#include <algorithm>

#include "content/templates/LevelArt.h"
#include "engine/core/GameObject.h"
#include "game/level/FinishZone.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;

const Color CHECK_DARK = {0.12f, 0.12f, 0.16f, 1.0f};
const Color CHECK_LIGHT = {0.98f, 0.98f, 0.98f, 1.0f};
const Color GOLD = {1.0f, 0.78f, 0.15f, 1.0f};
const Color ARCH = {0.98f, 0.36f, 0.5f, 1.0f};

// Six checks always span the width, and the row count is chosen to keep them roughly square. A pad
// of 6 by 4.5 has w = 1, 4 rows and d = 1.125. At least two rows keep the chequer visible on a
// shallow pad; size.x must be above zero, since w is a divisor.
void Pad(GameObject* root, const engine::Vector3& size) {
    constexpr int CHECKS = 6;
    const float w = size.x / CHECKS;
    const int rows = std::max(2, static_cast<int>(size.z / w));
    const float d = size.z / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < CHECKS; ++c) {
            LevelArt::Part("Check", root, PrimitiveType::Cube,
                           {-0.5f * size.x + w * (static_cast<float>(c) + 0.5f), 0.02f,
                            -0.5f * size.z + d * (static_cast<float>(r) + 0.5f)},
                           {w, 0.04f, d}, LevelArt::Flat((r + c) % 2 == 0 ? CHECK_DARK : CHECK_LIGHT));
        }
    }
}

// Pillars of black and white blocks under the banner, like a race's finishing line.
void Arch(GameObject* root, const engine::Vector3& size) {
    // The arch rises 0.6 above the zone's height, leaving room for the banner.
    const float height = size.y + 0.6f;
    constexpr int BLOCKS = 6;
    const float block = height / BLOCKS;
    for (float side : {-1.0f, 1.0f}) {
        // Half a block and a little more beyond the pad's edge, so the pillars stay out of the
        // opening.
        const float x = side * (size.x * 0.5f + 0.25f);
        for (int i = 0; i < BLOCKS; ++i) {
            // Adding one on the right-hand side swaps the colours, so blocks at the same height
            // differ between the two pillars.
            LevelArt::Part("Pillar", root, PrimitiveType::Cube, {x, block * (static_cast<float>(i) + 0.5f), 0.0f},
                           {0.45f, block, 0.45f}, LevelArt::Flat((i + (side > 0.0f ? 1 : 0)) % 2 == 0 ? CHECK_DARK : CHECK_LIGHT));
        }
        LevelArt::Part("Ball", root, PrimitiveType::Sphere, {x, height + 0.2f, 0.0f}, {0.6f, 0.6f, 0.6f},
                       LevelArt::Flat(GOLD));
        // Multiplying by side points each flag outwards, away from the arch.
        LevelArt::Part("Flag", root, PrimitiveType::Cube, {x + side * 0.35f, height + 0.75f, 0.0f}, {0.6f, 0.4f, 0.04f},
                       LevelArt::Flat(ARCH));
        LevelArt::Part("Pole", root, PrimitiveType::Cylinder, {x, height + 0.7f, 0.0f}, {0.06f, 0.35f, 0.06f},
                       LevelArt::Flat(CHECK_LIGHT));
    }
    LevelArt::Part("Banner", root, PrimitiveType::Cube, {0.0f, height - 0.3f, 0.0f}, {size.x + 1.0f, 0.7f, 0.25f},
                   LevelArt::Flat(GOLD));
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 10; ++i) {
            // The banner is 0.25 thick, so its faces lie at 0.125 either way; checks centred at
            // 0.13 and 0.02 thick stick out by 0.015 and show from both directions.
            for (float face : {-0.13f, 0.13f}) {
                LevelArt::Part("Check", root, PrimitiveType::Cube,
                               {-0.5f * size.x + size.x * (static_cast<float>(i) + 0.5f) / 10.0f,
                                height - 0.45f + 0.3f * static_cast<float>(row), face},
                               {size.x / 10.0f, 0.3f, 0.02f},
                               LevelArt::Flat((i + row) % 2 == 0 ? CHECK_DARK : CHECK_LIGHT));
            }
        }
    }
}

}  // namespace

FinishArea* LevelFinishTemplate::Build(GameObject* floorRoot, const engine::Vector3& position,
                                       const engine::Vector3& size, float heading) {
    GameObject* root = GameObject::Create("Finish", floorRoot->transform());
    root->transform()->SetLocalPosition(position);
    root->transform()->SetLocalEulerAngles({0.0f, heading, 0.0f});
    Pad(root, size);
    Arch(root, size);
    auto* area = root->AddComponent<FinishZone>();
    area->size = size;
    return area;
}

}  // namespace Stackfall
