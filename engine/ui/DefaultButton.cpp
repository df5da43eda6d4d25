#include "engine/ui/DefaultButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool DefaultButton::CanBePressed() const {
    const Button* button = GetComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    if (whileShown.IsSet() && !(whileShown && whileShown->activeInHierarchy())) return false;
    // Whatever is drawn over the centre (another screen, a veil, a card) takes the tap, so it takes this too.
    const Graphic* hit = EventSystem::Current().RaycastTopmost(ScreenCentre());
    return hit && hit->GetComponentInParent<Button>() == button;
}

void DefaultButton::Update() {
    if (!Input::submitKeyDown()) return;
    InputSystem& input = InputSystem::Current();
    if (input.wasTyping() || !CanBePressed() || !input.ClaimSubmit()) return;
    // Through the event system, exactly as a tap, so the tint, the sound and the guards are the tap's.
    EventSystem::Current().InjectClick(ScreenCentre(), SUBMIT_POINTER_ID);
}

Vector2 DefaultButton::ScreenCentre() const {
    const auto* rect = dynamic_cast<const RectTransform*>(transform());
    if (!rect) return Vector2::zero();
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace engine
