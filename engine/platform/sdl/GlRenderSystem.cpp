#include "engine/platform/sdl/GlRenderSystem.h"

#include "engine/platform/sdl/ForeignLeakScope.h"
#include "engine/platform/sdl/WindowRenderer.h"

namespace engine {

void GlRenderSystem::Connect(WindowRenderer* renderer, int surfaceWidth, int surfaceHeight) {
    renderer_ = renderer;
    SetSurfaceSize(surfaceWidth, surfaceHeight);
}

void GlRenderSystem::SetSurfaceSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void GlRenderSystem::OnRender() {
    if (!renderer_ || !visible_) return;
    // The GL driver builds its shader variants while drawing, in memory it never frees.
    ForeignLeakScope driver;
    renderer_->Render(width_, height_);
}

}  // namespace engine
