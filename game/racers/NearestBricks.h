#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/level/Brick.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

// The few bricks a racer may take that lie nearest to it in plan view, kept sorted in place (ties keep the
// one met first), so a steering commander weighs only these by the way there and allocates nothing.
template <size_t N>
class NearestBricks {
public:
    using Distance = float (*)(const engine::Vector3&, const engine::Vector3&);

    // Bricks on `floor`'s spawn points and the level's loose bricks on that floor or at the racer's height,
    // leaving out `skipped`; `flat` measures the plan-view distance.
    NearestBricks(PlayerCharacter& chara, const LevelFloor* floor, const Brick* skipped, Distance flat)
        : from_(chara.GetWorldPos()) {
        auto consider = [&](Brick* brick) {
            if (!brick || brick == skipped || !brick->IsPickable(chara.factionId)) return;
            const engine::Vector3 at = brick->transform()->position();
            if (std::fabs(at.y - from_.y) > FLOOR_HEIGHT_TOLERANCE && brick->levelFloor() != floor) return;
            Keep(brick, flat(from_, at));
        };
        if (floor) {
            for (const engine::Ref<BrickSpawnPoint>& point : floor->brickSpawnPoints) {
                if (point) consider(point->brick.Get());
            }
        }
        if (const Level* level = chara.level.Get()) {
            for (const engine::Ref<Brick>& brick : level->looseBricks) consider(brick.Get());
        }
    }

    // Of the kept bricks, the one whose `cost(from, brickPosition)` is least; none when none was kept.
    template <typename Cost>
    Brick* Cheapest(Cost cost) const {
        Brick* best = nullptr;
        float least = std::numeric_limits<float>::max();
        for (const Candidate& candidate : nearest_) {
            if (!candidate.brick) break;
            const float c = cost(from_, candidate.brick->transform()->position());
            if (c < least) {
                least = c;
                best = candidate.brick;
            }
        }
        return best;
    }

private:
    // A brick this far above or below the racer counts only when it lies on the floor searched.
    static constexpr float FLOOR_HEIGHT_TOLERANCE = 1.0f;

    struct Candidate {
        Brick* brick = nullptr;
        float flat = std::numeric_limits<float>::max();
    };

    void Keep(Brick* brick, float flat) {
        if (!(flat < nearest_.back().flat)) return;
        size_t slot = nearest_.size() - 1;
        while (slot > 0 && flat < nearest_[slot - 1].flat) {
            nearest_[slot] = nearest_[slot - 1];
            --slot;
        }
        nearest_[slot] = {brick, flat};
    }

    engine::Vector3 from_;
    std::array<Candidate, N> nearest_{};
};

}  // namespace Stackfall
