#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class RespawnScreen;
}

// The respawn offer over the paused match: a bar that fills as the offer runs out, respawn for a video,
// no thanks, and back to the map.
class RespawnScreenLayout {
public:
    static UI::RespawnScreen* Build(engine::GameObject* gameplayRoot);
};

}  // namespace Stackfall
