#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

RenderWorld& RenderWorld::Current() {
    return Runtime::Current().GetOrAddSystem<RenderWorld>();
}

void RenderWorld::Register(Camera* camera) {
    AddOnce(cameras_, camera);
}

void RenderWorld::Unregister(Camera* camera) {
    std::erase(cameras_, camera);
}

void RenderWorld::Register(Light* light) {
    AddOnce(lights_, light);
}

void RenderWorld::Unregister(Light* light) {
    std::erase(lights_, light);
}

}  // namespace engine
