/*
 * Builds the objects of the on-screen stick in code: a root stretched over its parent, a
 * see-through area that catches presses, and a ring with the handle as its child. Create wires
 * them to a FloatingJoystick on the area, and Show and Hide switch the whole rig through its root
 * object.
 */
#include "engine/input/TouchControlsRig.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

RectTransform* MakeElement(const char* name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    return RectTransform::Ensure(go);
}

Image* MakeCircle(const char* name, Transform* parent, float diameter, Color color) {
    RectTransform* rect = MakeElement(name, parent);
    rect->SetSizeDelta({diameter, diameter});
    Image* image = rect->gameObject()->AddComponent<Image>();
    image->sprite = Sprite::Circle(name, diameter);
    image->SetColor(color);
    image->raycastTarget = false;  // the area below takes the presses
    return image;
}

}  // namespace

TouchControlsRig* TouchControlsRig::Create(Transform* canvas) {
    RectTransform* root = MakeElement("TouchControls", canvas);
    root->SetAnchorMin({0.0f, 0.0f});
    root->SetAnchorMax({1.0f, 1.0f});
    root->SetSizeDelta({0.0f, 0.0f});
    root->SetAnchoredPosition({0.0f, 0.0f});
    auto* rig = root->gameObject()->AddComponent<TouchControlsRig>();

    RectTransform* area = MakeElement("StickArea", root);
    area->SetAnchorMin({0.0f, 0.0f});
    // Full width and the lower two thirds: under a root 900 high the area is 600 high.
    area->SetAnchorMax({1.0f, 2.0f / 3.0f});
    area->SetSizeDelta({0.0f, 0.0f});
    area->SetAnchoredPosition({0.0f, 0.0f});
    Image* catcher = area->gameObject()->AddComponent<Image>();
    // Draws nothing visible but gives presses something to land on, since the ring and handle have
    // raycastTarget off.
    catcher->SetColor(Color::clear());
    auto* stick = area->gameObject()->AddComponent<FloatingJoystick>();

    Image* ring = MakeCircle("Ring", area, RING_DIAMETER, {1.0f, 1.0f, 1.0f, 0.35f});
    // As a child of the ring, the handle is shown and hidden with it.
    Image* knob = MakeCircle("Handle", ring->transform(), HANDLE_DIAMETER, {1.0f, 1.0f, 1.0f, 0.8f});
    stick->background = ring->rectTransform();
    stick->handle = knob->rectTransform();
    // The ring did not exist yet when the stick was added, so the stick could not have hidden it
    // then.
    ring->gameObject()->SetActive(false);  // idle: a floating stick shows only while held
    rig->joystick = stick;
    return rig;
}

void TouchControlsRig::Show() {
    gameObject()->SetActive(true);
}

void TouchControlsRig::Hide() {
    gameObject()->SetActive(false);
}

// Takes the parents into account, so it can be false after Show() while the canvas above is
// inactive.
bool TouchControlsRig::isShown() const {
    return gameObject()->activeInHierarchy();
}

}  // namespace engine
