#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

class Brick;
class Level;
class LevelFloor;
class PlayerCharacter;

// A fixed place on a floor that holds one brick at a time. The floor gives it a faction at every reset and
// decides when it gets a brick; it reports itself empty when its brick is picked up or despawned.
class BrickSpawnPoint : public engine::Cloneable<BrickSpawnPoint, OrvexGameUtils::ComponentBase> {
public:
    static constexpr float INV_SPATIAL_SORT_STEP = 2.0f;

    engine::Ref<Level> level;
    engine::Ref<Brick> brick;
    engine::Ref<LevelFloor> levelFloor;
    int originalFactionId = 0;
    float pickupTime = 0.0f;

    BrickSpawnPoint() = default;
    // A copy holds no brick.
    BrickSpawnPoint(const BrickSpawnPoint& other);

    void Spawn(Brick* b, int factionId, const engine::Color& c);
    void Despawn();
    void OnPickedUp(PlayerCharacter* chara);
    bool IsEmpty() const;

    // Earliest pick-up first.
    static int CompareByPickupTime(const BrickSpawnPoint* a, const BrickSpawnPoint* b);
    // Rows by z, then x, then y, on a grid of 1 / INV_SPATIAL_SORT_STEP.
    static int CompareByPosition(const BrickSpawnPoint* a, const BrickSpawnPoint* b);

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall
