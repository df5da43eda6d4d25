/*
 * Keeps the current runtime's lists of cameras and lights. They hold raw pointers and own nothing,
 * so an entry must be unregistered before its object is destroyed.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Collections.h"
#include "engine/core/Runtime.h"

namespace engine {

RenderWorld& RenderWorld::Current() {
    return Runtime::Current().GetOrAddSystem<RenderWorld>();
}

void RenderWorld::Register(Camera* camera) {
    Collections::AddUnique(cameras_, camera);
}

void RenderWorld::Unregister(Camera* camera) {
    std::erase(cameras_, camera);
}

void RenderWorld::Register(Light* light) {
    Collections::AddUnique(lights_, light);
}

void RenderWorld::Unregister(Light* light) {
    std::erase(lights_, light);
}

}  // namespace engine
