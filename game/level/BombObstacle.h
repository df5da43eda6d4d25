#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "game/level/PlayerObstacle.h"

namespace Stackfall {

// A bomb with a lit fuse: a running racer who touches it is blown over backwards and loses its stack,
// unless its power power-up is on, which defuses the bomb. Either way the bomb is spent until the next reset.
class BombObstacle : public engine::Cloneable<BombObstacle, PlayerObstacle> {
public:
    engine::Ref<engine::GameObject> explosionFx;
    AudioClipPtr explosionSound;
    engine::Ref<engine::GameObject> defusedFx;
    AudioClipPtr defusedSound;
    engine::Ref<OrvexGameUtils::ScaleTweener> scaleTweener;

    void Spawn() override;
    bool CanBeActivated(PlayerCharacter* player) override;
    void OnActivated(PlayerCharacter* player) override;

    void DefuseBomb();
    void Explode(PlayerCharacter* player);

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall
