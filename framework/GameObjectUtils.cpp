/*
 * Searches and changes object hierarchies: the name search works through a queue, the layer change
 * by recursion.
 */
#include "framework/GameObjectUtils.h"

#include <deque>

namespace OrvexGameUtils {

engine::Transform* GameObjectUtils::FindDeepChild(engine::Transform* aParent, const std::string& aName) {
    if (!aParent) return nullptr;
    std::deque<engine::Transform*> queue{aParent};
    while (!queue.empty()) {
        engine::Transform* node = queue.front();
        queue.pop_front();
        if (node->gameObject()->name() == aName) return node;
        // Children join the back of the queue, so the match nearest to aParent wins, and aParent
        // itself is tested first.
        for (int i = 0; i < node->childCount(); ++i) queue.push_back(node->GetChild(i));
    }
    return nullptr;
}

void GameObjectUtils::SetLayerRecursively(engine::GameObject* obj, int layer) {
    engine::Ref<engine::GameObject> present(obj);
    if (!present) return;
    obj->SetLayer(layer);
    for (int i = 0; i < obj->childObjectCount(); ++i) SetLayerRecursively(obj->childObject(i), layer);
}

void GameObjectUtils::SetActiveIfDifferent(engine::GameObject* obj, bool active) {
    // Skips the SetActive call when the object's own flag already has the wanted value.
    if (obj->activeSelf() != active) obj->SetActive(active);
}

}  // namespace OrvexGameUtils
