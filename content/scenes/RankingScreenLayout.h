#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

class MainMenu;
namespace UI {
class RankingScreen;
}

// The ranking page: the player's card with their standing from the profile, and a way back to the map.
class RankingScreenLayout {
public:
    static UI::RankingScreen* Build(engine::GameObject* parent, MainMenu* menu);
};

}  // namespace Stackfall
