#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A window (the viewport) onto a larger content element. Normalised positions run 0..1: vertically 1
// shows the top of the content, horizontally 0 shows its left edge. Content smaller than the viewport
// rests at the top left.
class ScrollRect : public Cloneable<ScrollRect, Behaviour> {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the scroll view's own rectangle unless set
    bool horizontal = false;
    bool vertical = true;

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    void ScrollToTop() { SetVerticalNormalizedPosition(1.0f); }

private:
    // World-space extents of the viewport and the content along one axis (0 = x, 1 = y).
    struct Span {
        float viewMin, viewMax, contentMin, contentMax;
    };
    bool GetSpan(int axis, Span& out) const;
    RectTransform* View() const;
};

}  // namespace engine
