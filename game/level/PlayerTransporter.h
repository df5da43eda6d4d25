#pragma once

#include "engine/core/Cloneable.h"
#include "engine/math/Vector3.h"
#include "framework/ComponentBase.h"
#include "game/level/IPlayerTrigger.h"

namespace Stackfall {

class PlayerCharacter;
class PlayerTransporterDriver;

// A station on a floor that carries racers along a fixed course (a slide, a trampoline). Floors collect
// them and reset them with the level; the kinds of transporter derive from it and fill in the hooks.
class PlayerTransporter : public engine::Cloneable<PlayerTransporter, OrvexGameUtils::ComponentBase>,
                          public IPlayerTrigger {
public:
    void OnPlayerTriggerEntry(PlayerCharacter* player) override {}
    void OnPlayerTriggerExit(PlayerCharacter* player) override {}
    // The driver that now carries the racer, or null when it cannot be taken.
    virtual PlayerTransporterDriver* StartPlayerTransport(PlayerCharacter* player) { return nullptr; }
    // Where a computer racer runs to use this transporter.
    virtual engine::Vector3 GetAITargetPos() { return transform()->position(); }
    virtual void OnLevelReset() {}
};

}  // namespace Stackfall
