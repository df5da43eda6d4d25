/*
 * Holds a driver's rest pose and its current racer; a set player marks the driver as busy.
 * EndTransport goes through the station so that its lists stay right, and the station calls back
 * OnEndTransport, which lets the racer go and restores the pose.
 */
#include "game/level/PlayerTransporterDriver.h"

#include "engine/core/Transform.h"
#include "game/level/PlayerTransporter.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void PlayerTransporterDriver::OnInitComponent() {
    ComponentBase::OnInitComponent();
    initialPos = transform()->localPosition();
    initialScale = transform()->localScale();
    initialRot = transform()->localRotation();
}

void PlayerTransporterDriver::InitDriver(PlayerTransporter* owner) { transporter = owner; }

void PlayerTransporterDriver::AssumeInitialPose() {
    transform()->SetLocalPosition(initialPos);
    transform()->SetLocalScale(initialScale);
    transform()->SetLocalRotation(initialRot);
}

void PlayerTransporterDriver::OnLevelReset() {
    AssumeInitialPose();
    player = nullptr;
}

bool PlayerTransporterDriver::CanStart(PlayerCharacter* rider) { return transporter && !player; }

void PlayerTransporterDriver::OnStartTransport(PlayerCharacter* rider) { player = rider; }

void PlayerTransporterDriver::EndTransport() {
    PlayerTransporter* owner = transporter.Get();
    if (!owner || !owner->EndPlayerTransport(this)) OnEndTransport();
}

void PlayerTransporterDriver::OnEndTransport() {
    if (PlayerCharacter* rider = player.Get()) {
        // Detaches the racer before the pose is restored, or it would be carried back with the
        // driver. A racer attached elsewhere keeps its parent.
        if (rider->transform()->parent() == transform()) rider->SetParent(nullptr);
    }
    player = nullptr;
    AssumeInitialPose();
}

}  // namespace Stackfall
