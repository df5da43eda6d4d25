#pragma once

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/RuntimeFixture.h"

namespace engine {

// A runtime with one root canvas on a 1080 x 1920 screen (one canvas unit per pixel) and helpers that
// place elements in it.
class UiTestCanvas : public stackfall_test::RuntimeFixture {
protected:
    UiTestCanvas() {
        Screen::SetResolution(1080, 1920);
        canvasObject = Make("Canvas");
        RectTransform::Ensure(canvasObject);
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // An element of the given size whose lower-left corner is at (x, y) from the parent's lower left.
    RectTransform* Element(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* go = Make(name, parent);
        RectTransform* rect = RectTransform::Ensure(go);
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta({w, h});
        rect->SetAnchoredPosition({x, y});
        return rect;
    }
    Image* ImageAt(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        return Element(name, parent, x, y, w, h)->gameObject()->AddComponent<Image>();
    }

    GameObject* canvasObject;
    Canvas* canvas;
};

}  // namespace engine
