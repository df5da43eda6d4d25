#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

class PlayerCharacter;
class PlayerTransporter;

// The moving part of a transporter, carrying one racer at a time. It returns to the pose it had at set-up
// after every ride and at every reset.
class PlayerTransporterDriver : public OrvexGameUtils::ComponentBase {
public:
    engine::Ref<PlayerTransporter> transporter;
    engine::Ref<PlayerCharacter> player;
    engine::Vector3 initialPos;
    engine::Vector3 initialScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    engine::Quaternion initialRot;

    virtual void InitDriver(PlayerTransporter* owner);
    virtual void OnLevelReset();
    virtual bool CanStart(PlayerCharacter* rider);
    virtual void OnStartTransport(PlayerCharacter* rider);
    virtual void OnEndTransport();
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}

    void AssumeInitialPose();
    // The racer leaves its transport state: the station takes the driver back, or, when it has no station
    // or does not count it as in use, the driver lets go by itself.
    void EndTransport();

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall
