/*
 * Turns a goal given in canvas sizes into corner offsets of the panel, blending from the offset
 * read when the tween begins.
 */
#include "framework/tweening/PanelTweener.h"

namespace OrvexGameUtils {

using engine::Vector2;
using engine::Vector3;

void PanelTweener::OnInitComponent() {
    Tweener::OnInitComponent();
    rectTr = dynamic_cast<engine::RectTransform*>(transform());
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    rootCanvas = canvas ? canvas->rootCanvas() : nullptr;
}

void PanelTweener::OnStart(const Vector3& targetVal) {
    engine::RectTransform* rect = rectTr.Get();
    if (!rect) {
        startOffset = Vector3::zero();
        return;
    }
    // Only offsetMax is read as the start, since Apply writes the same shift to both corners.
    const Vector2 offset = rect->offsetMax();
    startOffset = {offset.x, offset.y, 0.0f};
}

void PanelTweener::Apply(float t) {
    engine::RectTransform* rect = rectTr.Get();
    engine::Canvas* canvas = rootCanvas.Get();
    if (!rect || !canvas) return;
    const Vector2 size = canvas->size();
    // With a canvas 800 wide, a start of 0 and endVal.x of 1, t = 0.25 gives 200. The canvas size
    // is read on each call, so resizing it mid-tween moves the goal.
    const float x = startOffset.x + (size.x * endVal.x - startOffset.x) * t;
    const float y = startOffset.y + (size.y * endVal.y - startOffset.y) * t;
    rect->SetOffsetMin({x, y});
    rect->SetOffsetMax({x, y});
}

}  // namespace OrvexGameUtils
