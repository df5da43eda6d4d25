#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

// The racer templates the database names: "Racers/Player" for the human and "Racers/Npc" for the computer's
// racers. Each is a PlayerCharacter on a character controller with its capsule, a rigid body that neither
// falls nor turns by itself (the controller applies gravity and facing), a one-shot and a footstep audio
// source, on the racer layer, and the objects its effects switch on (RacerEffects). The two differ only in
// name: the level makes one the human's. They wear no skin: the level attaches one.
class RacerTemplates {
public:
    static constexpr const char* PLAYER_PATH = "Racers/Player";
    static constexpr const char* NPC_PATH = "Racers/Npc";
    static constexpr float CAPSULE_HEIGHT = 1.8f;
    static constexpr float CAPSULE_RADIUS = 0.35f;

    static void Register();
    // A new, inactive racer root.
    static engine::GameObject* Build(const char* name);
};

}  // namespace Stackfall
