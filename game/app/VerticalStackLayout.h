#pragma once

#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"

namespace Stackfall::UI {

// Stacks the active children of its rectangle from the top down, centred, and grows the rectangle to
// hold them, so that a scroll view over it scrolls exactly as far as the rows reach. The rectangle's pivot
// belongs at its top, so that growing moves only its lower edge.
class VerticalStackLayout : public engine::Cloneable<VerticalStackLayout, OrvexGameUtils::ComponentBase> {
public:
    float spacing = 24.0f;
    float paddingTop = 24.0f;
    float paddingBottom = 24.0f;

    void Arrange();
    void LateUpdate() override { Arrange(); }
};

}  // namespace Stackfall::UI
