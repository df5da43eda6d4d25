/*
 * Works out a graphic's final colour and whether a pointer lands on it, reading transform, canvas
 * and group alpha afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::drawColor() const {
    Color c = color_ * tint_;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

bool Graphic::IsRaycastHit(Vector2 screenPoint) const {
    const RectTransform* rect = rectTransform();
    // Without a RectTransform there is no area to test, so nothing hits.
    return rect && rect->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
