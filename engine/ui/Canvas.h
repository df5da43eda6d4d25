#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

// The root of an interface drawn over the screen. Layout happens in canvas units: the canvas is scaled so
// that the reference resolution fits the screen (matching its width, its height or a blend), and its
// rectangle's world coordinates are screen pixels from the bottom left. A canvas inside another one is
// laid out like any element and takes its root's scale and draw order.
class Canvas : public Cloneable<Canvas, Behaviour> {
public:
    Vector2 referenceResolution = {1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // 0 fits the width, 1 the height, between blends logarithmically
    int sortingOrder = 0;             // root canvases draw in increasing order, later ones on top

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The number of pixels one canvas unit covers.
    float scaleFactor() const;
    // Size in canvas units.
    Vector2 size() const;
    // The screen rectangle the canvas covers, in pixels.
    Rect pixelRect() const;
    RectTransform* rectTransform() const;

    // Fits a root canvas's rectangle to the current screen; elements keep their anchored placement.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
