/*
 * Sizes and places root canvases so that their units map to screen pixels. Refresh does the work,
 * using size, which in turn depends on scaleFactor; nested canvases take the scale of their root
 * and are otherwise left to ordinary layout. Enabling a canvas fits it at once and registers it
 * with the event system, which refreshes the registered roots again in each UI step.
 */
#include "engine/ui/Canvas.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject()->parentObject();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Goes on past the first canvas found, so the outermost one wins; with none above, the canvas
    // is its own root.
    for (const GameObject* go = gameObject()->parentObject(); go; go = go->parentObject()) {
        if (Canvas* c = go->GetComponent<Canvas>()) root = c;
    }
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending logarithms blends ratios. A 2160x1920 screen against 1080x1920 has ratios 2 and 1,
    // so a match of 0.5 gives about 1.41, not 1.5.
    const float logWidth = Mathf::Log(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = Mathf::Log(static_cast<float>(Screen::height()) / referenceResolution.y);
    return Mathf::Exp(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vector2 Canvas::size() const {
    if (!isRootCanvas()) {
        const RectTransform* rect = rectTransform();
        return rect ? rect->rect().size() : Vector2::zero();
    }
    // On that screen with a match of 0 the scale is 2 and the size 1080x960 units.
    const float scale = scaleFactor();
    return {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}

Rect Canvas::pixelRect() const {
    return Screen::pixelRect();
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::Refresh() {
    RectTransform* rect = rectTransform();
    if (!rect || !isRootCanvas()) return;
    const Vector2 newSize = size();
    std::vector<std::pair<RectTransform*, Vector2>> placements;
    // Placements are saved before the rectangle changes and only when its size does, which spares
    // the walk over all descendants in an ordinary frame.
    if (rect->sizeDelta() != newSize) {
        for (RectTransform* child : gameObject()->GetComponentsInChildren<RectTransform>(true)) {
            if (child != rect) placements.emplace_back(child, child->anchoredPosition());
        }
    }
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(newSize);
    const Rect pixels = pixelRect();
    const float scale = scaleFactor();
    rect->SetPosition({pixels.center().x, pixels.center().y, 0.0f});
    rect->SetRotation(Quaternion::identity());
    rect->SetLocalScale({scale, scale, scale});
    // Parents come before their children, so each element is placed against its parent's new rectangle.
    for (auto& [child, placement] : placements) child->SetAnchoredPosition(placement);
}

void Canvas::OnEnable() {
    Refresh();
    EventSystem::Current().Register(this);
}

void Canvas::OnDisable() {
    EventSystem::Current().Unregister(this);
}

}  // namespace engine
