/*
 * Builds a floor from primitives hung on a root whose origin is the middle of the walking surface.
 * Build makes the slab, has Tiles cover it, adds a pillar when the floor stands high enough, and
 * ends with the trigger box it returns. The slab alone carries the solid collider and navigation
 * components; tiles and pillar are bare meshes. The root must be at its final height beforehand,
 * because the pillar's length comes from its world position.
 */
#include "content/templates/FloorTemplate.h"

#include <algorithm>
#include <cmath>

#include "content/templates/LevelArt.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "framework/tweening/NavigationData.h"
#include "game/level/GameLayers.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Rounds each side to a whole number of tiles, at least one, then stretches them to fill the side
// less a 0.15 border at each edge. A side of 9 gives round(4.5) = 5 tiles of 8.7 / 5 = 1.74, drawn
// 1.70 wide to leave joints.
void Tiles(GameObject* root, const Vector3& size, const engine::Color& top) {
    GameObject* tiles = GameObject::Create("Tiles", root->transform());
    const int columns = std::max(1, static_cast<int>(std::round(size.x / FloorTemplate::TILE)));
    const int rows = std::max(1, static_cast<int>(std::round(size.z / FloorTemplate::TILE)));
    const float w = (size.x - 0.3f) / static_cast<float>(columns);
    const float d = (size.z - 0.3f) / static_cast<float>(rows);
    const auto light = LevelArt::Flat(top);
    const auto dark = LevelArt::Flat(LevelArt::Shade(top, 0.93f));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float x = -0.5f * (size.x - 0.3f) + w * (static_cast<float>(c) + 0.5f);
            const float z = -0.5f * (size.z - 0.3f) + d * (static_cast<float>(r) + 0.5f);
            // Sunk from 0.01 to -0.03, so the tile's top stands just proud of the slab; two faces
            // at the same height would flicker.
            LevelArt::Part("Tile", tiles, PrimitiveType::Cube, {x, -0.01f, z}, {w - 0.04f, 0.04f, d - 0.04f},
                           (r + c) % 2 == 0 ? light : dark);
        }
    }
}

}  // namespace

engine::BoxCollider* FloorTemplate::Build(GameObject* root, const Vector3& size, const engine::Color& top,
                                          const engine::Color& side, float groundHeight) {
    GameObject* slab = LevelArt::Part("Slab", root, PrimitiveType::Cube, {0.0f, -size.y * 0.5f, 0.0f}, size,
                                      LevelArt::Flat(side));
    slab->SetLayer(GameLayers::GROUND);
    slab->AddComponent<engine::BoxCollider>();
    slab->AddComponent<OrvexGameUtils::NavigationData>();
    slab->AddComponent<engine::NavMeshSource>();
    Tiles(root, size, top);

    // A pillar to the ground makes the height of the floor readable from above.
    const float bottom = root->transform()->position().y - size.y;
    // A root at height 6 with a slab 1 thick over ground at 0 gives a drop of 5 and a pillar
    // centred at local -3.5, spanning -1 to -6.
    const float drop = bottom - groundHeight;
    if (drop > 0.5f) {
        const float width = std::min(size.x, size.z) * 0.45f;
        LevelArt::Part("Pillar", root, PrimitiveType::Cube, {0.0f, -size.y - drop * 0.5f, 0.0f},
                       {width, drop, width}, LevelArt::Flat(LevelArt::Shade(side, 0.8f)));
    }

    GameObject* volume = GameObject::Create("Volume", root->transform());
    volume->SetLayer(GameLayers::TRIGGER_VOLUME);
    auto* trigger = volume->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({size.x, VOLUME_HEIGHT, size.z});
    trigger->SetCenter({0.0f, VOLUME_HEIGHT * 0.5f, 0.0f});
    return trigger;
}

}  // namespace Stackfall
