#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class LossScreen;
}

// The loss screen over the ended match: try again, skip the level for a video, or back to the map.
class LossScreenLayout {
public:
    static UI::LossScreen* Build(engine::GameObject* gameplayRoot);
};

}  // namespace Stackfall
