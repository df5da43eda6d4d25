#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/tweening/PositionTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/data/PowerUpType.h"
#include "game/level/PlayerPickable.h"

namespace Stackfall {

// A floating token that adds one charge of its power-up to the racer who takes it. It drops in at every
// reset and floats up out of sight when taken. By default only the human racer can take it, so computer
// racers do not rob the player of the course's gifts.
class PickablePowerUp : public engine::Cloneable<PickablePowerUp, PlayerPickable> {
public:
    using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;

    bool localPlayerOnly = true;
    PowerUpType powerUpType = PowerUpType::Power;
    engine::Ref<OrvexGameUtils::ScaleTweener> scaleTweener;
    engine::Ref<OrvexGameUtils::PositionTweener> posTweener;
    AudioClipPtr pickupSound;
    float liftDist = 1.0f;
    float dropDist = 0.5f;

    void Spawn() override;
    bool CanBePickedUp(PlayerCharacter* player) override;
    void OnPickUp(PlayerCharacter* player) override;

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall
