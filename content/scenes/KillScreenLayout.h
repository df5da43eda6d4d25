#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class KillScreen;
}

// The kill banner: a ribbon across the upper screen with the phrase's icon and text, sliding in from the
// left and out to the right. It takes no presses, so the match goes on under it.
class KillScreenLayout {
public:
    static constexpr const char* PATH = "GameRoot/UI/Gameplay/KillScreen";
    // Below PATH.
    static constexpr const char* BANNER = "Banner";
    static constexpr const char* ICON = "Banner/Ribbon/Icon";
    static constexpr const char* PHRASE_LABEL = "Banner/Ribbon/Phrase";

    static UI::KillScreen* Build(engine::GameObject* gameplayRoot);
};

}  // namespace Stackfall
