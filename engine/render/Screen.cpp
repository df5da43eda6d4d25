/*
 * Reads and sets the surface size held by the current RenderWorld; nothing is cached here, so a
 * change of world changes the answers.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/render/RenderWorld.h"

namespace engine {

int Screen::width() {
    return RenderWorld::Current().screenWidth;
}

int Screen::height() {
    return RenderWorld::Current().screenHeight;
}

void Screen::SetResolution(int width, int height) {
    RenderWorld& world = RenderWorld::Current();
    // Zero or negative sizes are stored as 1.
    world.screenWidth = std::max(width, 1);
    world.screenHeight = std::max(height, 1);
}

}  // namespace engine
