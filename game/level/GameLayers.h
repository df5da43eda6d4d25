#pragma once

#include <cstdint>

namespace Stackfall {

// The physics layers of the level world, in one place, and who collides with whom. Racers query the
// pickable layer themselves, so pick-up triggers take part in no contact or trigger event; flying bricks
// bounce off the ground only, so they never shove a racer or trip a floor's volume; death zones catch racers
// and flying bricks (a brick's pick-up trigger stays out of it, so a brick reports a zone once).
struct GameLayers {
    static constexpr int RACER = 8;
    static constexpr int PICKABLE = 9;
    static constexpr int FLYING_BRICK = 10;
    static constexpr int GROUND = 11;
    static constexpr int FACTION_WALL = 12;
    static constexpr int TRIGGER_VOLUME = 13;
    static constexpr int DEATH_ZONE = 14;
    // Drawn only by the shop's preview camera; world cameras leave it out, so neither shows the other's objects.
    static constexpr int SKIN_PREVIEW = 30;

    static constexpr uint32_t Mask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    static constexpr uint32_t RACER_MASK = 1u << RACER;
    static constexpr uint32_t PICKABLE_MASK = 1u << PICKABLE;
    static constexpr uint32_t FLYING_BRICK_MASK = 1u << FLYING_BRICK;
    // What a racer's controller stands on: the default layer (untagged scenery) and the ground.
    static constexpr uint32_t GROUND_MASK = (1u << 0) | (1u << GROUND);
    static constexpr uint32_t FACTION_WALL_MASK = 1u << FACTION_WALL;
    static constexpr uint32_t TRIGGER_VOLUME_MASK = 1u << TRIGGER_VOLUME;
    static constexpr uint32_t DEATH_ZONE_MASK = 1u << DEATH_ZONE;
    static constexpr uint32_t WORLD_VIEW_MASK = ~(1u << SKIN_PREVIEW);

    // Names the layers and sets the collision matrix. Safe to call again (each level scene does).
    static void Setup();
};

}  // namespace Stackfall
