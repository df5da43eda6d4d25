#include "engine/render/RenderWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/VectorUtils.h"

namespace engine {

RenderWorld& RenderWorld::Current() {
    return Runtime::Current().GetOrAddSystem<RenderWorld>();
}

void RenderWorld::Register(Camera* camera) {
    VectorUtils::AddUnique(cameras_, camera);
}

void RenderWorld::Unregister(Camera* camera) {
    std::erase(cameras_, camera);
}

void RenderWorld::Register(Light* light) {
    VectorUtils::AddUnique(lights_, light);
}

void RenderWorld::Unregister(Light* light) {
    std::erase(lights_, light);
}

}  // namespace engine
