#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class VictoryScreen;
}

// The victory screen: the title over the podium, a card that counts the bricks carried home and the
// reward, the claim button with the video button that doubles it, and the coin counter at the top that
// the coin shower flies into.
class VictoryScreenLayout {
public:
    static UI::VictoryScreen* Build(engine::GameObject* gameplayRoot);
};

}  // namespace Stackfall
