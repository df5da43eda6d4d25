#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class TitleScreen;
}

// The title screen: the game's name over a stack of bricks, the player's name on a card, the play button,
// and room at the bottom for the banner advert.
class TitleScreenLayout {
public:
    static UI::TitleScreen* Build(engine::GameObject* parent);
};

}  // namespace Stackfall
