#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WindowPlacement.h"

struct SDL_Window;

namespace engine {

// An SDL window with an OpenGL 3.3 core context current on the calling thread.
class GlWindow {
public:
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    using Placement = WindowPlacement;

    // Null with the reason in error when there is no display or no such context. SDL's video must be up.
    static std::unique_ptr<GlWindow> Create(const std::string& title, const Placement& placement,
                                            std::string& error);

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    unsigned windowId() const;
    // Pixels of the drawing surface, and window units (what mouse events use).
    void GetDrawableSize(int& width, int& height) const;
    void GetWindowSize(int& width, int& height) const;
    void GetPosition(int& x, int& y) const;
    bool isFullscreen() const;
    // Desktop fullscreen: the window covers its display without a border and asks the window manager for
    // its fullscreen state too; leaving returns it to `windowed`. False with SDL's reason in the log when the
    // desktop refuses.
    bool SetFullscreen(bool fullscreen, const Placement& windowed);
    void Swap();
    // The back buffer as RGBA rows, top row first.
    bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;

private:
    GlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
};

}  // namespace engine
