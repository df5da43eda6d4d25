#include "engine/platform/sdl/WindowRenderer.h"

namespace engine {

bool WindowRenderer::Initialise(SDL_Window* window, void* glContext) {
    return scene_.Initialise() && canvas_.Initialise(window, glContext);
}

void WindowRenderer::Render(int surfaceWidth, int surfaceHeight) {
    if (surfaceWidth <= 0 || surfaceHeight <= 0) return;
    scene_.Render(surfaceWidth, surfaceHeight);
    canvas_.Render(surfaceWidth, surfaceHeight);
}

}  // namespace engine
