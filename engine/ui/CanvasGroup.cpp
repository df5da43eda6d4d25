/*
 * Combines the canvas groups that apply to an object by walking from it up to the root. The three
 * static queries share that walk and differ only in what they gather; with no group found they
 * give full alpha and allow everything.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

template <class F>
void CanvasGroup::ForEachGroupUp(const GameObject* gameObject, F fn) {
    for (const GameObject* go = gameObject; go; go = go->parentObject()) {
        bool stop = false;
        for (const auto& component : go->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
            // walk either.
            if (!group || !group->enabled()) continue;
            fn(*group);
            // Takes effect only after the whole object is done, so other groups on the same object
            // still count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

float CanvasGroup::EffectiveAlpha(const GameObject* gameObject) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroupUp(gameObject, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* gameObject) {
    bool allowed = true;
    ForEachGroupUp(gameObject, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* gameObject) {
    bool allowed = true;
    ForEachGroupUp(gameObject, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

}  // namespace engine
