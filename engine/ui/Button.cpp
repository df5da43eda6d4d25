/*
 * Turns pointer events into a tint and a click event. The pointer handlers and SetInteractable
 * change the pressed state, and ApplyTint derives the colour from it and from the canvas groups
 * above.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Button::Button(const Button& other)
    : Cloneable(other),
      targetGraphic(other.targetGraphic),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      interactable_(other.interactable_) {}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Drops a press in progress, so enabling the button again does not show it as pressed.
    if (!interactable) pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerDown(PointerEventData&) {
    // A press while blocked is not remembered, even if the button becomes interactable before the
    // release.
    pressed_ = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    // Checked again because the state may have changed since the press.
    if (!IsInteractable()) return;
    eventData.Use();
    onClick.Raise();
}

void Button::Awake() {
    // A graphic chosen earlier wins.
    if (!targetGraphic.IsSet()) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

// Groups above may change at any time, so the tint follows them every frame.
void Button::Update() {
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    if (!IsInteractable()) {
        graphic->SetTint(disabledColor);
    } else {
        graphic->SetTint(pressed_ ? pressedColor : normalColor);
    }
}

}  // namespace engine
