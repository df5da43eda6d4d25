/*
 * Keeps a light registered with the current RenderWorld only while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace engine {

void Light::OnEnable() {
    RenderWorld::Current().Register(this);
}

void Light::OnDisable() {
    RenderWorld::Current().Unregister(this);
}

}  // namespace engine
