/*
 * Keeps a scene's name and owns its root objects, handing out plain pointers that last only as
 * long as those objects do.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

// An index out of range gives null.
GameObject* Scene::GetRoot(int index) const {
    return index >= 0 && index < rootCount() ? roots_[static_cast<size_t>(index)].get() : nullptr;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& root : roots_) out.push_back(root.get());
    return out;
}

}  // namespace engine
