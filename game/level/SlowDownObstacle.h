#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "game/level/PlayerObstacle.h"

namespace Stackfall {

// A sticky puddle: a running racer who steps in it runs at half speed for a while, unless its power
// power-up is on, which dries the puddle up harmlessly. Either way it is spent until the next reset.
class SlowDownObstacle : public engine::Cloneable<SlowDownObstacle, PlayerObstacle> {
public:
    engine::Ref<engine::GameObject> activationFx;
    AudioClipPtr activateionSound;
    engine::Ref<engine::GameObject> defusedFx;
    AudioClipPtr defusedSound;
    engine::Ref<OrvexGameUtils::ScaleTweener> scaleTweener;

    void Spawn() override;
    bool CanBeActivated(PlayerCharacter* player) override;
    void OnActivated(PlayerCharacter* player) override;

    void Defuse();
    void SlowDownPlayer(PlayerCharacter* player);

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall
