#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class MapListScreen;
}

// The map list: a panel that slides in from below with a title, a back button and a scroll view of one
// row per map.
class MapListScreenLayout {
public:
    static UI::MapListScreen* Build(engine::GameObject* parent);
};

}  // namespace Stackfall
