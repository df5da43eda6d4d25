#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

class PlayerCharacter;

// The objects a racer switches on while an effect runs, built from primitives and particles under the racer
// root: a golden aura (super power), speed streaks, a ring on the ground as wide as the magnet's reach, a
// lock shield with its padlock, a purple cloud over the head (slowed down) and a burst of sparks (respawn).
// All are switched off in the template; none has a collider, so none is hit, stood on or picked up.
class RacerEffects {
public:
    static constexpr const char* AURA = "Fx/Aura";
    static constexpr const char* SPEED_STREAKS = "Fx/SpeedStreaks";
    static constexpr const char* MAGNET_RING = "Fx/MagnetRing";
    static constexpr const char* LOCK_SHIELD = "Fx/LockShield";
    static constexpr const char* SLOW_DOWN_CLOUD = "Fx/SlowDownCloud";
    static constexpr const char* RESPAWN_BURST = "Fx/RespawnBurst";

    // Builds the six objects under `root` and hands them to `chara` as its effect roots.
    static void Build(engine::GameObject* root, PlayerCharacter* chara);

private:
    static engine::GameObject* BuildAura(engine::GameObject* fx);
    static engine::GameObject* BuildSpeedStreaks(engine::GameObject* fx);
    static engine::GameObject* BuildMagnetRing(engine::GameObject* fx, float reach);
    static engine::GameObject* BuildLockShield(engine::GameObject* fx);
    static engine::GameObject* BuildSlowDownCloud(engine::GameObject* fx);
    static engine::GameObject* BuildRespawnBurst(engine::GameObject* fx);
};

}  // namespace Stackfall
