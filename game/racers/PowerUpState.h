#pragma once

#include "game/data/PowerUpType.h"
#include "game/racers/EffectState.h"

namespace Stackfall {

class User;

// A power-up the racer triggers: an effect paid with one charge per start, a charge picked up on the course
// before one bought with coins. The bought charges stay in the profile; this state only counts the
// picked-up ones of the running match.
class PowerUpState : public EffectState {
public:
    PowerUpType type = PowerUpType::Power;
    int pickedUpQuantity = 0;
    // The human's profile; none for computer racers. Not a scene object: the application root owns it.
    User* user = nullptr;

    PowerUpState() = default;
    PowerUpState(PowerUpType type, float duration, Hook onStart, Hook onFixedUpdate, Hook onEnd);

    // Charges the racer can still spend: picked up plus the profile's stock of the type.
    int quantity() const;
    int userStock() const;

    bool CanBeActivated() const override;
    bool Start() override;
    void End() override;
    void OnLevelReset(User* newUser);

private:
    void PayForStart();
    void TellOwner(bool started) const;
};

}  // namespace Stackfall
