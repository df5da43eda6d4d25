#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/app/SimpleMainMenuScreen.h"

namespace Stackfall::UI {

class MessageBox;

// The first screen: the player's name and the play button, over a bottom banner advert, and a small "?"
// that runs the message box's self-test.
class TitleScreen : public engine::Cloneable<TitleScreen, SimpleMainMenuScreen> {
public:
    engine::Ref<engine::InputField> playerNameField;
    engine::Ref<engine::Button> playButton;
    engine::Ref<MessageBox> msgBox;

    void CustomStart(OrvexGameUtils::AppState* parentState);
    // Play.
    void EnterMapScreen();
    // The free-coin screen below this one; its back button ends it and the title shows again.
    void EnterCoinScreen();
    // An empty name becomes the default one, in the profile and in the field.
    void OnEnteredPlayerName();
    // The message box's self-test: a question whose two answers each open a second dialog. Nothing while
    // the dialog already shows, so a second press opens no second dialog.
    void DisplayMessageBox();

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
};

}  // namespace Stackfall::UI
