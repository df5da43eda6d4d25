#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

class Level;
class PlayerCharacter;

// Runs the racer demo as the level's own reset and start will: floors and bridges reset, the racer at its
// spawn point, reset and entering the starting floor, the match in progress, and the camera on the racer,
// snapped. It does so once, when it is first enabled, after the level and the racer have woken.
class RacerDemoDriver : public engine::Cloneable<RacerDemoDriver, OrvexGameUtils::ComponentBase> {
public:
    engine::Ref<Level> level;
    engine::Ref<PlayerCharacter> racer;

    void ResetAndStart();
    bool started() const { return started_; }

protected:
    void OnEnableComponent() override;

private:
    void ResetWorld(Level& lvl);
    void PlaceRacer(Level& lvl, PlayerCharacter& chara);
    void StartCamera(Level& lvl, PlayerCharacter& chara);

    bool started_ = false;
};

}  // namespace Stackfall
