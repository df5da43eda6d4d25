#pragma once

#include <string>

namespace Stackfall {

class Level;
class PlayerCharacter;

// Makes a racer of the computer's template in a skin, steered by a ScriptedCommander and assigned to a
// level, as the demo scenes need it; the level's own racer building replaces this in a match.
class ScriptedRacer {
public:
    struct Settings {
        int factionId = 0;
        std::string skinPath = "Skins/Default";
        int bricksToCollect = 12;
        bool localPlayer = true;
    };

    // Null when the racer template is missing. The racer is active; it wakes with the scene.
    static PlayerCharacter* Spawn(Level* level, const Settings& settings);
};

}  // namespace Stackfall
