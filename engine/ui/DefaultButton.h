#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class GameObject;

// Marks the button on its object as its screen's default: Enter, Space or a gamepad's A press it as a tap
// at its centre would, when nothing covers it (the screen is the top one and shown), it can be pressed and no
// text field is being typed into. At most one default button is pressed per key press.
class DefaultButton : public Cloneable<DefaultButton, Behaviour> {
public:
    // The pointer the press travels as, apart from the mouse and the fingers.
    static constexpr int SUBMIT_POINTER_ID = 1000;

    // When set, the button is the default only while this object shows (one of many level markers is the
    // default: the one whose current-level highlight is on).
    Ref<GameObject> whileShown;

    // Whether a press now would reach this button: shown, interactable and uncovered at its centre.
    bool CanBePressed() const;
    void Update() override;

private:
    Vector2 ScreenCentre() const;
};

}  // namespace engine
