/*
 * Holds the authored figures of a launch pad and its trigger hooks; entering asks the racer to
 * launch, leaving does nothing.
 */
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "framework/ComponentBase.h"
#include "game/level/AIWayPoint.h"
#include "game/level/IPlayerTrigger.h"

namespace Stackfall {

// A springy pad that throws a free-running racer onto its landing point.
class Trampoline : public engine::Cloneable<Trampoline, OrvexGameUtils::ComponentBase>, public IPlayerTrigger {
public:
    engine::Ref<AIWayPoint> targetPoint;
    engine::Ref<engine::Collider> launchTrigger;
    float jumpSpeed = 20.0f;
    std::shared_ptr<const engine::AudioClip> jumpSound;
    // Raised after the racer has accepted the launch, so listeners hear nothing of a refused
    // entry.
    engine::Event<> onLaunch;

    void OnPlayerTriggerEntry(PlayerCharacter* player) override;
    void OnPlayerTriggerExit(PlayerCharacter* player) override {}
};

}  // namespace Stackfall
