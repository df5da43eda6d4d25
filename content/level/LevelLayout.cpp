/*
 * Answers questions about a filled layout: where bricks go, which floor has a given name and where
 * the finish is. Nothing is cached, so each call scans the vectors again, and the pointers
 * returned point into them and last only until those vectors change.
 */
#include "content/level/LevelLayout.h"

namespace Stackfall {

std::vector<engine::Vector2> LevelLayout::Floor::BrickPositions() const {
    std::vector<engine::Vector2> points;
    for (const BrickGrid& grid : brickGrids) {
        // The grid is centred, so its first column lies half the span before the centre: 4 columns
        // at 1.2 around x = 0 run from -1.8 to 1.8.
        const float x0 = grid.center.x - 0.5f * grid.spacing * static_cast<float>(grid.columns - 1);
        const float y0 = grid.center.y - 0.5f * grid.spacing * static_cast<float>(grid.rows - 1);
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = 0; column < grid.columns; ++column) {
                points.push_back({x0 + grid.spacing * static_cast<float>(column),
                                  y0 + grid.spacing * static_cast<float>(row)});
            }
        }
    }
    points.insert(points.end(), brickPoints.begin(), brickPoints.end());
    return points;
}

const LevelLayout::Floor* LevelLayout::FindFloor(const std::string& name) const {
    const int index = FloorIndex(name);
    return index < 0 ? nullptr : &floors[static_cast<size_t>(index)];
}

int LevelLayout::FloorIndex(const std::string& name) const {
    for (size_t i = 0; i < floors.size(); ++i) {
        // When two floors share a name, the earlier one wins.
        if (floors[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const LevelLayout::Zone* LevelLayout::Floor::FinishZone() const {
    for (const Zone& zone : zones) {
        if (zone.isFinish()) return &zone;
    }
    return nullptr;
}

const LevelLayout::Zone* LevelLayout::FinishZone(const Floor** floor) const {
    for (const Floor& f : floors) {
        if (const Zone* zone = f.FinishZone()) {
            if (floor) *floor = &f;
            return zone;
        }
    }
    return nullptr;
}

}  // namespace Stackfall
