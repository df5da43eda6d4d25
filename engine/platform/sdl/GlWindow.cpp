/*
 * Opens an SDL window together with its OpenGL context, switches it in and out of desktop
 * fullscreen and reads its picture back. Create returns an object only when both window and
 * context exist, so the other methods use the two handles unchecked. Drawing goes to the back
 * buffer and Swap shows it; ReadPixels belongs between the two, since the back buffer's content is
 * undefined after a swap.
 */
#include "engine/platform/sdl/GlWindow.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

GlWindow::~GlWindow() {
    // The context goes first, while the window it was made for still exists.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

std::unique_ptr<GlWindow> GlWindow::Create(const std::string& title, const Placement& placement,
                                           std::string& error) {
    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const int x = placement.positioned ? placement.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placement.positioned ? placement.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // Created windowed at its size and switched afterwards, so leaving fullscreen returns to that size.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, placement.width, placement.height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        // No GlWindow owns the window yet, so it has to be destroyed by hand.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // The frame loop paces itself to the target frame rate; a blocking swap would fight it.
    SDL_GL_SetSwapInterval(0);
    std::unique_ptr<GlWindow> result(new GlWindow(window, context));
    // A refused switch does not fail Create; the window is returned all the same.
    if (placement.fullscreen) result->SetFullscreen(true, placement);
    return result;
}

unsigned GlWindow::windowId() const {
    return SDL_GetWindowID(window_);
}

void GlWindow::GetDrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::GetWindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void GlWindow::GetPosition(int& x, int& y) const {
    SDL_GetWindowPosition(window_, &x, &y);
}

bool GlWindow::isFullscreen() const {
    // SDL's desktop flag is the plain fullscreen bit plus another, so the whole mask is compared;
    // a test for non-zero would accept plain fullscreen too.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Asking the window manager alone leaves the window as it was where there is none (a bare X server), while
// SDL already reports the display's size; covering the display first makes both cases the same.
bool GlWindow::SetFullscreen(bool fullscreen, const Placement& windowed) {
    if (fullscreen) {
        SDL_Rect bounds;
        // A failed display lookup is negative and falls back to display 0.
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) == 0) {
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("The window cannot {0} fullscreen: {1}\n", fullscreen ? "go" : "leave", SDL_GetError());
    }
    if (!fullscreen) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        // Covering the display replaced the window's own size and place, so both come back from
        // the caller's placement. Without a stored position no move is asked for.
        SDL_SetWindowSize(window_, windowed.width, windowed.height);
        if (windowed.positioned) SDL_SetWindowPosition(window_, windowed.x, windowed.y);
    }
    return isFullscreen() == fullscreen;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

bool GlWindow::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
    GetDrawableSize(width, height);
    if (width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> bottomUp(row * static_cast<size_t>(height));
    // GL_BACK is a buffer of the window's own framebuffer, so framebuffer 0 has to be bound for
    // reading.
    glReadBuffer(GL_BACK);
    // Rows must come without padding to match row; an alignment of 8 would stretch a width of 3
    // from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first. With a height of 3, output row 0 comes from row 2, row
        // 1 from row 1 and row 2 from row 0.
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row],
                    row);
    }
    // The window shows no transparency, whatever blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
