#pragma once

#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"
#include "game/level/IPlayerTrigger.h"

namespace Stackfall {

class PlayerCharacter;

// Something on a floor that hurts or slows the racer who runs into it. The floor respawns its obstacles at
// every level reset; the kinds of obstacle derive from it and fill in the hooks.
class PlayerObstacle : public engine::Cloneable<PlayerObstacle, OrvexGameUtils::ComponentBase>,
                       public IPlayerTrigger {
public:
    void OnPlayerTriggerEntry(PlayerCharacter* player) override {}
    void OnPlayerTriggerExit(PlayerCharacter* player) override {}
    virtual void Spawn() {}
    virtual bool CanBeActivated(PlayerCharacter* player) { return false; }
    virtual void OnActivated(PlayerCharacter* player) {}
    virtual void Hide() {}
};

}  // namespace Stackfall
