#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

// The racer templates the database names: "Racers/Player" for the human and "Racers/Npc" for the computer's
// racers. Each is a PlayerCharacter on a character controller with its capsule, a rigid body that neither
// falls nor turns by itself (the controller applies gravity and facing), a one-shot and a footstep audio
// source, on the racer layer, and the objects its effects switch on (RacerEffects). The computer's racer also
// carries a navigation agent that answers its commander's path queries and never moves it. They wear no
// skin: the level attaches one.
class RacerTemplates {
public:
    static constexpr const char* PLAYER_PATH = "Racers/Player";
    static constexpr const char* NPC_PATH = "Racers/Npc";
    static constexpr float CAPSULE_HEIGHT = 1.8f;
    static constexpr float CAPSULE_RADIUS = 0.35f;

    static void Register();
    // A new, inactive racer root.
    static engine::GameObject* Build(const char* name);
    // Gives a racer root the path agent the computer's commander queries; returns the root.
    static engine::GameObject* AddPathAgent(engine::GameObject* root);
};

}  // namespace Stackfall
