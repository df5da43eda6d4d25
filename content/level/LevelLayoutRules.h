#pragma once

#include <string>
#include <vector>

#include "content/level/LevelLayout.h"

namespace Stackfall {

// The rules between a layout's items, once every item is read: one finish zone on the final floor (tier 0)
// and none elsewhere; nothing a racer starts, respawns or lands at, and no item, inside a death zone; racer
// spawn points far enough apart to start without touching; podium places numbered once each, at least
// three. Each broken rule is one "file: field: what" and leaves the offending item out, so the level
// still builds from the rest.
class LevelLayoutRules {
public:
    static constexpr float MIN_SPAWN_DISTANCE = 1.5f;
    static constexpr int MIN_PODIUM_PLACES = 3;
    static constexpr float LANDING_EDGE_MARGIN = 1.0f;

    LevelLayoutRules(LevelLayout& layout, std::vector<std::string>& errors);

    void Apply();

    // A world point in a death zone's box (its bottom on the zone's position, turned by its heading).
    static bool Inside(const LevelLayout::Zone& zone, const engine::Vector3& zoneOrigin, const engine::Vector3& world);

private:
    struct DeathBox {
        const LevelLayout::Zone* zone;
        engine::Vector3 origin;  // world
    };

    void CheckFinishZones();
    void CollectDeathBoxes();
    void CheckSpawnPoints();
    void CheckRespawnPoints();
    void CheckItems();
    // A trampoline's pad stays out of death zones and its landing lies on its target floor's top, away
    // from the edge and out of every death zone, so a racer it throws lands on ground it can walk.
    void CheckTrampolines();
    // A slide's course crosses no death zone and ends on its target floor's top, away from the edge.
    void CheckSlides();
    bool OnTop(const LevelLayout::Floor& floor, const engine::Vector3& world) const;
    void CheckPodium();
    // The field of the death zone holding the point, or empty.
    std::string DeathZoneAt(const engine::Vector3& world) const;
    // The first death zone the straight line between two points passes through, or empty.
    std::string JumpCrossesDeath(const engine::Vector3& from, const engine::Vector3& to) const;
    bool KeepOutOfDeath(const std::string& field, const engine::Vector3& world);
    void Error(const std::string& field, const std::string& what);

    LevelLayout& layout_;
    std::vector<std::string>& errors_;
    std::vector<DeathBox> deathBoxes_;
};

}  // namespace Stackfall
