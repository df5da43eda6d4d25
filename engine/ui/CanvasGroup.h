#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"

namespace engine {

class GameObject;

// Fades and switches off a whole branch of the interface. Groups nest: alphas multiply and any group
// that is not interactable (or does not block raycasts) does so for everything below it, up to a group
// that ignores its parents.
class CanvasGroup : public Cloneable<CanvasGroup, Behaviour> {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);

    // Over the enabled groups on the object and its ancestors.
    static float EffectiveAlpha(const GameObject* gameObject);
    static bool AllowsInteraction(const GameObject* gameObject);
    static bool AllowsRaycasts(const GameObject* gameObject);

private:
    template <class F>
    static void ForEachGroupUp(const GameObject* gameObject, F fn);

    float alpha_ = 1.0f;
};

}  // namespace engine
