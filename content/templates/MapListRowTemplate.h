#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class MapListItem;
}

// The hidden row of the map list that every row is copied from: a card with the map's thumbnail, name and
// progress while unlocked, a grey card with a lock before, and a golden frame around the current map.
class MapListRowTemplate {
public:
    static constexpr float WIDTH = 940.0f;
    static constexpr float HEIGHT = 250.0f;

    static UI::MapListItem* Build(engine::GameObject* parent);
};

}  // namespace Stackfall
