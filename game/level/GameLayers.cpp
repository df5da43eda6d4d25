/*
 * Names the level's layers and then writes the physics collision matrix, one layer at a time.
 */
#include "game/level/GameLayers.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Stackfall {
namespace {

// Sets the layer's pair with all 32 layers, replacing what an earlier call chose for the same
// pair. With partners 256, only bit 8 is set, so layer 8 collides and the other 31 are ignored.
void CollideOnlyWith(int layer, uint32_t partners) {
    for (int other = 0; other < 32; ++other) {
        engine::Physics::IgnoreLayerCollision(layer, other, (partners >> other & 1u) == 0);
    }
}

}  // namespace

void GameLayers::Setup() {
    engine::LayerMask::SetLayerName(RACER, "Racer");
    engine::LayerMask::SetLayerName(PICKABLE, "Pickable");
    engine::LayerMask::SetLayerName(FLYING_BRICK, "FlyingBrick");
    engine::LayerMask::SetLayerName(GROUND, "Ground");
    engine::LayerMask::SetLayerName(FACTION_WALL, "FactionWall");
    engine::LayerMask::SetLayerName(TRIGGER_VOLUME, "TriggerVolume");
    engine::LayerMask::SetLayerName(DEATH_ZONE, "DeathZone");

    CollideOnlyWith(PICKABLE, 0u);
    CollideOnlyWith(FLYING_BRICK, GROUND_MASK);
    CollideOnlyWith(FACTION_WALL, RACER_MASK);
    CollideOnlyWith(TRIGGER_VOLUME, RACER_MASK);
    // Last: it reopens the flying bricks' pair with the zones.
    CollideOnlyWith(DEATH_ZONE, RACER_MASK | FLYING_BRICK_MASK);
}

}  // namespace Stackfall
