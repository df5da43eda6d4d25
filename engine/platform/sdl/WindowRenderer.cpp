#include "engine/platform/sdl/WindowRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/core/Log.h"

namespace engine {

WindowRenderer::~WindowRenderer() {
    ReleaseOffscreen();
}

bool WindowRenderer::Initialise(SDL_Window* window, void* glContext) {
    return scene_.Initialise() && canvas_.Initialise(window, glContext);
}

void WindowRenderer::SetViewport(const WindowViewport& viewport, int drawableWidth, int drawableHeight) {
    viewport_ = viewport;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

void WindowRenderer::Render(int surfaceWidth, int surfaceHeight) {
    if (surfaceWidth <= 0 || surfaceHeight <= 0) return;
    // Everything draws at the window's bottom left at the picture's size, as in a window of that size; a
    // letterboxed picture then moves into place. Drawing straight into an offscreen surface would need every
    // pass (render textures among them) to restore it rather than the window's own framebuffer.
    scene_.Render(surfaceWidth, surfaceHeight);
    canvas_.Render(surfaceWidth, surfaceHeight);
    if (letterboxed() && EnsureOffscreen(surfaceWidth, surfaceHeight)) PresentOffscreen(surfaceWidth, surfaceHeight);
}

bool WindowRenderer::EnsureOffscreen(int width, int height) {
    if (framebuffer_ && width == offscreenWidth_ && height == offscreenHeight_) return true;
    ReleaseOffscreen();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Drawing straight into the window still shows the game, only stretched.
        Log::Warning("The letterbox surface cannot be made; the picture stays in the corner\n");
        ReleaseOffscreen();
        return false;
    }
    offscreenWidth_ = width;
    offscreenHeight_ = height;
    return true;
}

void WindowRenderer::ReleaseOffscreen() {
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    framebuffer_ = colour_ = 0;
    offscreenWidth_ = offscreenHeight_ = 0;
}

void WindowRenderer::PresentOffscreen(int width, int height) {
    // Out of the corner into the side surface, the window cleared to black, and back in at its place.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width, height, viewport_.x, viewport_.y, viewport_.x + width, viewport_.y + height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
}  // namespace engine
