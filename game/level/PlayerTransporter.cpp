/*
 * Hands racers to drivers and keeps the drivers in two lists, available and used. The trigger only
 * calls the racer's StartTransport; StartPlayerTransport moves a willing driver to the used list,
 * and EndPlayerTransport moves it back. OnLevelReset ends the open rides before it resets the
 * drivers.
 */
#include "game/level/PlayerTransporter.h"

#include "game/level/Level.h"
#include "game/level/PlayerTransporterDriver.h"
#include "game/level/RefLists.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void PlayerTransporter::OnInitComponent() {
    ComponentBase::OnInitComponent();
    if (!level) level = GetComponentInParent<Level>(true);
    // Both lists are rebuilt from the children, so running set-up again adds no duplicates.
    availableDrivers.clear();
    usedDrivers.clear();
    for (PlayerTransporterDriver* driver : GetComponentsInChildren<PlayerTransporterDriver>(true)) {
        driver->InitComponent();
        driver->InitDriver(this);
        availableDrivers.emplace_back(driver);
    }
}

bool PlayerTransporter::MatchInProgress() const {
    const Level* owning = level.Get();
    return owning && owning->matchInProgress;
}

void PlayerTransporter::OnLevelReset() {
    InitComponent();
    // Each driver lets go of its racer through the racer, so the racer forgets the ride and cannot end it
    // a second time at its own reset.
    for (size_t i = usedDrivers.size(); i-- > 0;) {
        // Ending a ride can erase this entry from usedDrivers, which is why the loop counts down:
        // with three in use, erasing index 2 leaves 0 and 1 where they were.
        PlayerTransporterDriver* driver = usedDrivers[i].Get();
        if (!driver) continue;
        PlayerCharacter* rider = driver->player.Get();
        if (rider && rider->transportDriver.Get() == driver) {
            rider->EndTransport();
        } else {
            driver->OnEndTransport();
        }
    }
    // EndPlayerTransport may already have returned some of these drivers; the Contains test keeps
    // them from being listed twice.
    for (const engine::Ref<PlayerTransporterDriver>& driver : usedDrivers) {
        if (driver && !RefLists::Contains(availableDrivers, driver.Get())) availableDrivers.push_back(driver);
    }
    usedDrivers.clear();
    for (const engine::Ref<PlayerTransporterDriver>& driver : availableDrivers) {
        if (driver) driver->OnLevelReset();
    }
}

bool PlayerTransporter::CanTransportPlayer(PlayerCharacter* player) {
    if (!MatchInProgress() || !player) return false;
    for (const engine::Ref<PlayerTransporterDriver>& driver : availableDrivers) {
        if (driver && driver->CanStart(player)) return true;
    }
    return false;
}

PlayerTransporterDriver* PlayerTransporter::StartPlayerTransport(PlayerCharacter* player) {
    if (!MatchInProgress() || !player) return nullptr;
    for (size_t i = 0; i < availableDrivers.size(); ++i) {
        PlayerTransporterDriver* driver = availableDrivers[i].Get();
        if (!driver || !driver->CanStart(player)) continue;
        driver->OnStartTransport(player);
        // Erasing shifts the later entries down, but the loop returns before it would use the
        // index again.
        availableDrivers.erase(availableDrivers.begin() + static_cast<std::ptrdiff_t>(i));
        usedDrivers.emplace_back(driver);
        return driver;
    }
    return nullptr;
}

bool PlayerTransporter::EndPlayerTransport(PlayerTransporterDriver* driver) {
    // Being in usedDrivers is the condition for ending a ride here. On false,
    // PlayerTransporterDriver::EndTransport makes the driver let go by itself.
    if (!driver || !RefLists::Remove(usedDrivers, driver)) return false;
    driver->OnEndTransport();
    availableDrivers.emplace_back(driver);
    return true;
}

engine::Vector3 PlayerTransporter::GetAITargetPos() {
    for (const engine::Ref<PlayerTransporterDriver>& driver : availableDrivers) {
        if (driver) return driver->transform()->position();
    }
    // With no driver available, the station's own position is the target.
    return transform()->position();
}

void PlayerTransporter::OnPlayerTriggerEntry(PlayerCharacter* player) {
    if (player && player->state == PlayerCharacter::CharaState::Running) player->StartTransport(this);
}

}  // namespace Stackfall
