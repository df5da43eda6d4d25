#pragma once

#include <string>

#include "engine/platform/sdl/CanvasRenderer.h"
#include "engine/platform/sdl/SceneRenderer.h"

struct SDL_Window;

namespace engine {

// A frame's picture: the world through its cameras, then the canvases on top.
class WindowRenderer {
public:
    explicit WindowRenderer(std::string contentRoot) : canvas_(std::move(contentRoot)) {}

    // False when a shader or the interface backend cannot start (the log says why).
    bool Initialise(SDL_Window* window, void* glContext);
    void Render(int surfaceWidth, int surfaceHeight);
    const SceneRenderer& scene() const { return scene_; }
    const CanvasRenderer& canvas() const { return canvas_; }

private:
    SceneRenderer scene_;
    CanvasRenderer canvas_;
};

}  // namespace engine
