#pragma once

#include <string>
#include <vector>

#include "content/level/LevelLayout.h"

namespace Stackfall {

class Level;

// What a level scene must be for a match to be played on it, checked on the scene as the game builds it
// (its navigation mesh baked) against the layout it came from. Each problem is one "file: field: what".
class LevelContentCheck {
public:
    static constexpr int MIN_BRICKS_PER_RACER = 6;
    static constexpr float MAX_WALK_SLOPE = 40.0f;  // degrees; the controller walks up to 45

    struct BridgeCount {
        std::string name;
        int authored = 0;
        int readjusted = 0;
    };

    LevelContentCheck(const LevelLayout& layout, int racerCount);

    // Runs every check on the built scene; true when nothing was found.
    bool Run(Level* level, std::vector<std::string>& problems);
    // The layout's items by kind, for the summary: "2 bombs, 1 slow-down, 3 tokens (power 1, speed 1, magnet 1,
    // lock 0), 1 water, 0 fire".
    static std::string ItemCounts(const LevelLayout& layout);
    // Each bridge's step count after the readjustment a match at this difficulty makes.
    static std::vector<BridgeCount> ReadjustedCounts(Level* level, int racerCount, float difficulty);

private:
    void CheckSpawnPoints(Level* level);
    void CheckBrickPoints();
    void CheckFloorVolumes();
    void CheckBridges(Level* level);
    void CheckFinish(Level* level);
    void CheckPodium(Level* level);
    void CheckFallZone();
    // Every course a transporter throws a racer along ends on walkable ground.
    void CheckTransporters();
    bool OnMesh(const engine::Vector3& position, float tolerance) const;
    bool CompletePath(const engine::Vector3& from, const engine::Vector3& to) const;
    engine::Vector3 FloorPoint(const LevelLayout::Floor& floor, const engine::Vector2& p) const;
    void Problem(const std::string& field, const std::string& what);

    const LevelLayout& layout_;
    int racerCount_;
    std::vector<std::string>* problems_ = nullptr;
};

}  // namespace Stackfall
