#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

class PlayerCharacter;

// Whatever a racer's trigger volume reports to: floors, bridges, transporters, pickables, obstacles and the
// finish. A volume reaches the nearest implementer on its own object or among its ancestors, so a bridge's
// volume that sits under a floor counts for the bridge, not for the floor.
class IPlayerTrigger {
public:
    virtual ~IPlayerTrigger() = default;
    virtual void OnPlayerTriggerEntry(PlayerCharacter* player) = 0;
    virtual void OnPlayerTriggerExit(PlayerCharacter* player) = 0;

    // The implementer a volume on this object reports to: the nearest one, self first, inactive ancestors
    // passed over; null when none.
    static IPlayerTrigger* FindFor(const engine::GameObject* volumeObject);
};

}  // namespace Stackfall
