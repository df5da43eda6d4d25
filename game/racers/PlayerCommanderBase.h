#pragma once

#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

class Brick;
class Bridge;
class BridgeGate;
class LevelFloor;
class PlayerCharacter;
class PlayerTransporter;

// Whatever steers a racer: the human's stick, the computer's strategy or a script. It sits on the racer's
// object, hears the racer's events through the hooks below and gets a call every frame and every physics
// step. Every hook does nothing here, so a commander overrides only what it cares about.
class PlayerCommanderBase : public OrvexGameUtils::ComponentBase {
public:
    engine::Ref<PlayerCharacter> player;

    PlayerCommanderBase() = default;
    // A copy starts unlinked: the racer links it when it takes it over.
    PlayerCommanderBase(const PlayerCommanderBase& other);

    virtual void OnLinkToChara(PlayerCharacter* chara);
    virtual void OnUnlinkChara();
    virtual void OnPlayerDeath(PlayerCharacter* victim, PlayerCharacter* aggressor) {}
    virtual void OnPlayerRespawned() {}
    virtual void OnKnockedDownBySomebody(PlayerCharacter* otherGuy) {}
    virtual void OnKnockedSomebodyDown(PlayerCharacter* victim) {}
    virtual void OnGotUpFromKnockDown() {}
    virtual void OnBrickPickedUp(Brick* brick) {}
    virtual void OnBrickPutDown(Bridge* bridge, int step) {}
    virtual void OnBridgeLockChanged(int mask) {}
    virtual void OnBridgeEneterd(Bridge* bridge) {}
    virtual void OnBridgeExited(Bridge* bridge) {}
    virtual void OnGateEntered(BridgeGate* gate) {}
    virtual void OnLevelFloorEneterd(LevelFloor* floor) {}
    virtual void OnLevelFloorPlayersChanged(LevelFloor* floor) {}
    virtual void OnLooseBricksActivated() {}
    virtual void OnStartTransport(PlayerTransporter* transporter) {}
    virtual void OnEndTransport() {}
    virtual void OnLevelReset() {}
    virtual void OnStartGameplay() {}
    virtual void OnLevelEnd(bool victory) {}
    virtual void OnUpdateControl() {}
    virtual void OnFixedUpdateControl() {}
};

}  // namespace Stackfall
