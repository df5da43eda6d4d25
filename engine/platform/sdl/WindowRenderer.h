#pragma once

#include <string>

#include "engine/platform/sdl/CanvasRenderer.h"
#include "engine/platform/sdl/SceneRenderer.h"
#include "engine/platform/sdl/WindowViewport.h"

struct SDL_Window;

namespace engine {

// A frame's picture: the world through its cameras, then the canvases on top. When the picture does not
// fill the window (fullscreen, letterboxed) it is drawn at the picture's size and then moved into place
// between black bars, so everything that draws sees a surface exactly the picture's size.
class WindowRenderer {
public:
    explicit WindowRenderer(std::string contentRoot) : canvas_(std::move(contentRoot)) {}
    ~WindowRenderer();
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    // False when a shader or the interface backend cannot start (the log says why).
    bool Initialise(SDL_Window* window, void* glContext);
    // Where the picture goes in the window's drawable surface.
    void SetViewport(const WindowViewport& viewport, int drawableWidth, int drawableHeight);
    void Render(int surfaceWidth, int surfaceHeight);
    const SceneRenderer& scene() const { return scene_; }
    const CanvasRenderer& canvas() const { return canvas_; }

private:
    bool letterboxed() const { return !viewport_.Covers(drawableWidth_, drawableHeight_); }
    bool EnsureOffscreen(int width, int height);
    void ReleaseOffscreen();
    void PresentOffscreen(int width, int height);

    SceneRenderer scene_;
    CanvasRenderer canvas_;
    WindowViewport viewport_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    int offscreenWidth_ = 0;
    int offscreenHeight_ = 0;
};

}  // namespace engine
