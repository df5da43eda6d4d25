#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "framework/ComponentBase.h"
#include "game/level/IPlayerTrigger.h"

namespace Stackfall {

class PlayerCharacter;

// Something a racer collects by running through it, once per level reset: the floor spawns it at every
// reset, the first racer it accepts takes it. The kinds derive from it and fill in the hooks.
class PlayerPickable : public engine::Cloneable<PlayerPickable, OrvexGameUtils::ComponentBase>,
                       public IPlayerTrigger {
public:
    engine::Ref<engine::Collider> triggerCollider;
    bool pickedUp = false;

    void OnPlayerTriggerEntry(PlayerCharacter* player) override;
    void OnPlayerTriggerExit(PlayerCharacter* player) override {}
    virtual void Spawn();
    virtual bool CanBePickedUp(PlayerCharacter* player);
    virtual void OnPickUp(PlayerCharacter* player) {}
    virtual void Hide();

    void PickUp(PlayerCharacter* player);
};

}  // namespace Stackfall
