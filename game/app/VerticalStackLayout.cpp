#include "game/app/VerticalStackLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Stackfall::UI {

void VerticalStackLayout::Arrange() {
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    if (!own) return;
    float y = paddingTop;
    bool first = true;
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* child = dynamic_cast<engine::RectTransform*>(transform()->GetChild(i));
        if (!child || !child->gameObject()->activeSelf()) continue;
        if (!first) y += spacing;
        first = false;
        // Only anchors and position change: a row's children are placed against its rectangle as built,
        // so its pivot and size must stay.
        child->SetAnchorMin({0.5f, 1.0f});
        child->SetAnchorMax({0.5f, 1.0f});
        const float height = child->rect().height;
        child->SetAnchoredPosition({0.0f, -y - (1.0f - child->pivot().y) * height});
        y += height;
    }
    const engine::Vector2 size = own->sizeDelta();
    // Only the height is the layout's; the width stays as placed.
    own->SetSizeDelta({size.x, y + paddingBottom - (own->rect().height - size.y)});
}

}  // namespace Stackfall::UI
