#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "framework/ComponentBase.h"
#include "game/level/IPlayerTrigger.h"

namespace Stackfall {

class PlayerCharacter;

// The trigger box over a level's finish. A floor that holds one is the final floor. What reaching the
// finish means (the match ends with that racer as winner) is the finish zone's, which derives from this
// class; here a racer's entry only reaches the OnFinishAreaEntered hook.
class FinishArea : public engine::Cloneable<FinishArea, OrvexGameUtils::ComponentBase>, public IPlayerTrigger {
public:
    // The box in the object's local space; its bottom sits on the object's origin.
    engine::Vector3 size{4.0f, 3.0f, 4.0f};
    engine::Ref<engine::BoxCollider> triggerBox;

    void OnPlayerTriggerEntry(PlayerCharacter* player) override;
    void OnPlayerTriggerExit(PlayerCharacter* player) override {}

protected:
    void OnInitComponent() override;
    virtual void OnFinishAreaEntered(PlayerCharacter* player) {}
};

}  // namespace Stackfall
