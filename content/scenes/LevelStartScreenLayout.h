#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class LevelStartScreen;
}

// The start screen over a readied level: the level's caption, a big "TAP TO START" across a veil that is
// itself the start button, and the way back to the map.
class LevelStartScreenLayout {
public:
    static UI::LevelStartScreen* Build(engine::GameObject* gameplayRoot);
};

}  // namespace Stackfall
