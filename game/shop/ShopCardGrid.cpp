/*
 * Arrange places the cards in one pass over the children and runs again at every LateUpdate, so a
 * card shown or hidden is taken into account without a call from outside.
 */
#include "game/shop/ShopCardGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Stackfall::UI {

void ShopCardGrid::Arrange() {
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    if (!own) return;
    // At least one column, or the division below would be by zero.
    const int perRow = std::max(columns, 1);
    const float rowWidth = perRow * cellWidth + (perRow - 1) * spacing;
    int placed = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* child = dynamic_cast<engine::RectTransform*>(transform()->GetChild(i));
        if (!child || !child->gameObject()->activeSelf()) continue;
        const int row = placed / perRow;
        const int column = placed % perRow;
        ++placed;
        child->SetAnchorMin({0.5f, 1.0f});
        child->SetAnchorMax({0.5f, 1.0f});
        // With the default sizes a row is 960 wide, so centred pivots land at -330, 0 and 330.
        const float x = -rowWidth * 0.5f + column * (cellWidth + spacing) + child->pivot().x * cellWidth;
        const float top = paddingTop + row * (cellHeight + spacing);
        child->SetAnchoredPosition({x, -top - (1.0f - child->pivot().y) * cellHeight});
    }
    // Rounds up: 4 cards in 3 columns give (4 + 2) / 3 = 2 rows.
    const int rows = (placed + perRow - 1) / perRow;
    const float height = paddingTop + rows * cellHeight + std::max(rows - 1, 0) * spacing + paddingBottom;
    const engine::Vector2 size = own->sizeDelta();
    // Takes off the part of the height that comes from the anchors.
    own->SetSizeDelta({size.x, height - (own->rect().height - size.y)});
}

}  // namespace Stackfall::UI
