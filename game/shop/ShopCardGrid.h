#pragma once

#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"

namespace Stackfall::UI {

// Lays the active children of its rectangle out in rows of equal cells from the top down, centred, and
// grows the rectangle to hold them, so a scroll view over it scrolls exactly as far as the cards reach.
// Hidden cards leave no gap: the shop hides the cards its filter drops. The pivot belongs at the top.
class ShopCardGrid : public engine::Cloneable<ShopCardGrid, OrvexGameUtils::ComponentBase> {
public:
    int columns = 3;
    float cellWidth = 300.0f;
    float cellHeight = 380.0f;
    float spacing = 30.0f;
    float paddingTop = 24.0f;
    float paddingBottom = 40.0f;

    void Arrange();
    void LateUpdate() override { Arrange(); }
};

}  // namespace Stackfall::UI
