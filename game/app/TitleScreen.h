#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/app/SimpleMainMenuScreen.h"

namespace Stackfall::UI {

// The first screen: the player's name and the play button, over a bottom banner advert.
class TitleScreen : public engine::Cloneable<TitleScreen, SimpleMainMenuScreen> {
public:
    engine::Ref<engine::InputField> playerNameField;
    engine::Ref<engine::Button> playButton;

    void CustomStart(OrvexGameUtils::AppState* parentState);
    // Play.
    void EnterMapScreen();
    // An empty name becomes the default one, in the profile and in the field.
    void OnEnteredPlayerName();

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
};

}  // namespace Stackfall::UI
