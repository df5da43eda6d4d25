#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

class Level;
class PlayerCharacter;

// Runs a racer demo as the level's own reset and start will: floors and bridges reset, each racer at its
// spawn point (racer i at the i-th), reset and entering the starting floor, the match in progress, and the
// camera on the first racer, snapped. It does so once, when it is first enabled, after the level and the
// racers have woken, and again whenever asked.
class RacerDemoDriver : public engine::Cloneable<RacerDemoDriver, OrvexGameUtils::ComponentBase> {
public:
    engine::Ref<Level> level;
    std::vector<engine::Ref<PlayerCharacter>> racers;

    void ResetAndStart();
    bool started() const { return started_; }

protected:
    void OnEnableComponent() override;

private:
    void ResetWorld(Level& lvl);
    void PlaceRacers(Level& lvl);
    void StartCamera(Level& lvl, PlayerCharacter& chara);

    bool started_ = false;
};

}  // namespace Stackfall
