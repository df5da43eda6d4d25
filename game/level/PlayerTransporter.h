#pragma once

#include <vector>

#include "engine/animation/BezierPath.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/ComponentBase.h"
#include "game/level/IPlayerTrigger.h"

namespace Stackfall {

class Level;
class PlayerCharacter;
class PlayerTransporterDriver;

// A station on a floor that carries racers along a fixed course. Its drivers carry one racer each; a
// driver is either available or in use, and goes back when its racer leaves the transport state or the
// level resets.
class PlayerTransporter : public engine::Cloneable<PlayerTransporter, OrvexGameUtils::ComponentBase>,
                          public IPlayerTrigger {
public:
    engine::Ref<Level> level;
    engine::Ref<engine::BezierPath> spline;
    std::vector<engine::Ref<PlayerTransporterDriver>> availableDrivers;
    std::vector<engine::Ref<PlayerTransporterDriver>> usedDrivers;

    void OnPlayerTriggerEntry(PlayerCharacter* player) override;
    void OnPlayerTriggerExit(PlayerCharacter* player) override {}
    // The driver that now carries the racer, or null when none can take it or no match runs.
    virtual PlayerTransporterDriver* StartPlayerTransport(PlayerCharacter* player);
    // Where a computer racer runs to use this transporter.
    virtual engine::Vector3 GetAITargetPos();

    void OnLevelReset();
    bool CanTransportPlayer(PlayerCharacter* player);
    bool EndPlayerTransport(PlayerTransporterDriver* driver);

protected:
    void OnInitComponent() override;

private:
    bool MatchInProgress() const;
};

}  // namespace Stackfall
