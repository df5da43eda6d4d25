#pragma once

#include <memory>

#include "engine/core/Cloneable.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RenderTexture;

// A texture on a canvas, tinted by the colour: most often what a camera draws (its targetTexture), shown
// in the canvas's own order, above the graphics drawn before it and below those drawn after it, so a 3D
// preview can sit between a page's background and its buttons. With fitTextureToRect the texture follows
// the element's size on screen each frame, so the camera draws straight into the element's rectangle,
// pixel for pixel, and its aspect is the rectangle's. Without a texture, or while nothing drew into it
// this frame, nothing is drawn; headless nothing is ever drawn, while the element, its texture and its
// fitted size behave as in a window.
//
// Setting up a preview (a camera that draws only its own layer into a page's preview area):
//
//     constexpr int PREVIEW_LAYER = 30;                     // a layer no other object uses
//     auto texture = std::make_shared<RenderTexture>(512, 512, "Skin preview");
//     RawImage* view = previewArea->gameObject()->AddComponent<RawImage>();  // a child of the page,
//     view->texture = texture;                              // after its background, before its buttons
//     view->fitTextureToRect = true;
//     view->raycastTarget = false;                          // presses go on to the page
//     Camera* cam = previewCameraObject->AddComponent<Camera>();  // placed far from the level
//     cam->targetTexture = texture;
//     cam->cullingMask = 1u << PREVIEW_LAYER;
//     cam->backgroundColor = Color(0, 0, 0, 0);             // see-through: the page shows around the model
//     levelCamera->cullingMask &= ~(1u << PREVIEW_LAYER);   // the world never draws the preview
//     // the previewed model and all its children on that layer, e.g. with the framework's
//     // GameObjectUtils::SetLayerRecursively(model, PREVIEW_LAYER)
//
// Disabling the camera (or its object) blanks the view; enabling it again shows the preview once more.
class RawImage : public Cloneable<RawImage, Graphic> {
public:
    std::shared_ptr<RenderTexture> texture;  // a shared asset; copies of the element share it
    // The part of the texture shown, 0..1 from its bottom left.
    Rect uvRect = {0.0f, 0.0f, 1.0f, 1.0f};
    bool fitTextureToRect = false;

    // The element's size in screen pixels, rounded, at least 1 by 1.
    void PixelSize(int& width, int& height) const;
    // Resizes the texture to the element when fitTextureToRect is set; the texture keeps its size when it
    // already fits, so a steady element never makes the platform reallocate it.
    void FitTexture();

    void LateUpdate() override { FitTexture(); }
};

}  // namespace engine
