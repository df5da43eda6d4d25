#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything drawn on a canvas: a colour, and whether it catches pointers. The tint is a second
// colour that selectables (buttons) set for their press and disabled states, so that they never overwrite
// the colour game code animates.
class Graphic : public Behaviour {
public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    Color tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // Colour times tint, with alpha times the canvas groups above.
    Color drawColor() const;

    RectTransform* rectTransform() const;
    // The nearest canvas among the object and its ancestors.
    Canvas* canvas() const;
    // Whether a screen point falls on the graphic's rectangle.
    virtual bool IsRaycastHit(Vector2 screenPoint) const;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
};

}  // namespace engine
