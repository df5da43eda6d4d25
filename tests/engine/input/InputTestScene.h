#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace stackfall_test {

// A 1080 x 1920 screen (canvas scale 1, so canvas units are pixels) with a root canvas.
inline engine::Canvas* MakeScreenCanvas() {
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject* go = engine::GameObject::Create("Canvas");
    engine::RectTransform::Ensure(go);
    return go->AddComponent<engine::Canvas>();
}

// A button of the given size centred at a screen point.
inline engine::Button* MakeButtonAt(engine::Canvas* canvas, engine::Vector2 centre, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create("Button", canvas->transform());
    engine::RectTransform* rect = engine::RectTransform::Ensure(go);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

}  // namespace stackfall_test
