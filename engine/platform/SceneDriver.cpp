/*
 * Finds interface objects by path, injects clicks at their centres and steps the current runtime
 * so that the clicks take effect. Press and Type each run whole frames themselves, so the scene
 * may have changed by the time they return. Lookups start afresh from the loaded scenes on every
 * call and nothing is cached between calls. Reading and pressability checks run no frame and see
 * the state the last one left.
 */
#include "engine/platform/SceneDriver.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"

namespace engine {

GameObject* SceneDriver::Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Scene* scene : Runtime::Current().loadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            // "GameRoot/UI/Play" splits into the root name "GameRoot" and the rest "UI/Play". When
            // several roots share the name, one that lacks the rest does not end the search.
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* found = root->transform()->Find(path.substr(slash + 1)))
                return found->gameObject();
        }
    }
    return nullptr;
}

GameObject* SceneDriver::Get(std::string_view path) {
    GameObject* go = Find(path);
    if (!go) throw DriverError("no object at [" + std::string(path) + "]");
    return go;
}

Button* SceneDriver::ButtonAt(std::string_view path) const {
    Button* button = Get(path)->GetComponent<Button>();
    if (!button) throw DriverError("no button at [" + std::string(path) + "]");
    return button;
}

Vector2 SceneDriver::ScreenCenterOf(const GameObject* gameObject) {
    const auto* rect = dynamic_cast<const RectTransform*>(gameObject->transform());
    if (!rect) {
        const Vector3 p = gameObject->transform()->position();
        return {p.x, p.y};
    }
    // The middle is the average of corners 0 and 2, which must be opposite: (100, 40) and (300,
    // 100) give (200, 70). World coordinates are used directly as screen coordinates.
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

bool SceneDriver::IsPressable(std::string_view path) const {
    Button* button = ButtonAt(path);
    if (!button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    // Canvases lay themselves out during the frame; the last frame's layout is what a finger would hit.
    Graphic* hit = EventSystem::Current().RaycastTopmost(ScreenCenterOf(button->gameObject()));
    // Climbs from the topmost graphic towards the root, so a hit on a label inside the button
    // still counts as the button. With no hit the loop is skipped and the answer is false.
    for (GameObject* go = hit ? hit->gameObject() : nullptr; go; go = go->parentObject()) {
        if (go == button->gameObject()) return true;
        for (const auto& component : go->components()) {
            const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
            if (behaviour && behaviour->isActiveAndEnabled() &&
                dynamic_cast<IPointerClickHandler*>(component.get())) {
                return false;  // another handler nearer the hit takes the click
            }
        }
    }
    return false;
}

bool SceneDriver::Press(std::string_view path) {
    Button* button = ButtonAt(path);
    bool clicked = false;
    // The handler writes to a local variable, so it must not stay subscribed after this call.
    EventToken token = button->onClick.Subscribe([&clicked] { clicked = true; });
    Ref<Button> watched(button);
    EventSystem::Current().InjectClick(ScreenCenterOf(button->gameObject()));
    Frames(1);
    // The click may have destroyed the button (a screen that rebuilds itself).
    if (Button* still = watched.Get()) still->onClick.Unsubscribe(token);
    return clicked;
}

void SceneDriver::Type(std::string_view path, std::string_view text) {
    GameObject* go = Get(path);
    InputField* field = go->GetComponent<InputField>();
    if (!field) throw DriverError("no input field at [" + std::string(path) + "]");
    EventSystem::Current().InjectClick(ScreenCenterOf(go));
    Frames(1);
    // Focus is checked only after a frame has run, and before any text is changed, so a covered
    // field keeps its content.
    if (!field->isFocused())
        throw DriverError("the input field at [" + std::string(path) + "] took no focus");
    while (!field->text().empty()) field->Backspace();
    field->AppendText(text);
    field->DeactivateInputField();
    Frames(1);
}

std::string SceneDriver::ReadText(std::string_view path) const {
    GameObject* go = Get(path);
    // The first component found wins, in this order, when an object carries more than one.
    if (const Text* text = go->GetComponent<Text>()) return text->text();
    if (const RichTextLabel* label = go->GetComponent<RichTextLabel>()) return label->plainText();
    if (const InputField* field = go->GetComponent<InputField>()) return field->text();
    throw DriverError("no text at [" + std::string(path) + "]");
}

bool SceneDriver::IsActive(std::string_view path) const {
    return Get(path)->activeInHierarchy();
}

void SceneDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Runtime::Current().Frame(frameSeconds_);
}

void SceneDriver::Seconds(float seconds) {
    // Rounds up to whole frames, and the small allowance keeps float error from adding one: at
    // 1/60 s, 0.5 s gives 30 frames and 0.51 s gives 31.
    Frames(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-4f)));
}

}  // namespace engine
