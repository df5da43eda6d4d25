#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class MapScreen;
}

// The map screen: back and settings at the top, the map picture in the middle, and a bar of round
// buttons at the bottom (map list, ranking, shop, skins, daily gift).
class MapScreenLayout {
public:
    static UI::MapScreen* Build(engine::GameObject* parent);
};

}  // namespace Stackfall
