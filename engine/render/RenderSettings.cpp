/*
 * Forwards to the settings stored in the current runtime's RenderWorld.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderWorld.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    return RenderWorld::Current().settings;
}

}  // namespace engine
