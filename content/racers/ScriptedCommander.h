#pragma once

#include <functional>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/racers/PlayerCommanderBase.h"

namespace Stackfall {

class Brick;
class Bridge;
class Level;
class LevelFloor;

// A commander that plays a simple script until the computer opponent steers for real: it collects the
// nearest loose bricks of its faction on its floor up to a count, runs to a bridge's entrance, climbs
// towards the exit laying its bricks, and when its stack runs out walks back down to collect again.
class ScriptedCommander : public engine::Cloneable<ScriptedCommander, PlayerCommanderBase> {
public:
    enum class Phase { Collecting, ToEntrance, Climbing, Descending, Done };

    int bricksToCollect = 12;
    // The bridge to build; without one, the first bridge of the racer's floor.
    engine::Ref<Bridge> targetBridge;
    float arrivalThreshold = 0.25f;

    ScriptedCommander() = default;
    // A copy starts its script from the beginning.
    ScriptedCommander(const ScriptedCommander& other);

    Phase phase() const { return phase_; }

    void OnLinkToChara(PlayerCharacter* chara) override;
    void OnLevelReset() override;
    void OnLevelFloorEneterd(LevelFloor* floor) override;
    void OnFixedUpdateControl() override;

private:
    void Collect(PlayerCharacter& chara);
    void Climb(PlayerCharacter& chara);
    void RunTo(PlayerCharacter& chara, const engine::Vector3& target);
    void Arrive();
    Bridge* ChosenBridge(const PlayerCharacter& chara) const;
    // Null when no brick of the racer's faction lies free on its floor or loose in the level.
    Brick* NearestPickableBrick(const PlayerCharacter& chara) const;

    Phase phase_ = Phase::Collecting;
    bool arrived_ = false;
    // Made once, so that handing it to the racer every step costs no allocation.
    std::function<void()> onArrived_;
};

}  // namespace Stackfall
