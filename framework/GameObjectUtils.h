/*
 * Finds or adds components and changes the active state, layer or lookup of objects in a
 * hierarchy. The templates stay here because they are instantiated for the caller's type; the rest
 * is compiled once.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace OrvexGameUtils {

// Small operations on scene objects used across the game.
class GameObjectUtils {
public:
    // Repeated calls give the existing component rather than adding a second one.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* obj) {
        if (T* t = obj->GetComponent<T>()) return t;
        return obj->AddComponent<T>();
    }

    // The object itself is always searched; its descendants only while active.
    template <class T>
    static T* GetInChildrenOrAddComponent(engine::GameObject* obj) {
        if (T* t = obj->GetComponent<T>()) return t;
        for (int i = 0; i < obj->childObjectCount(); ++i) {
            if (T* t = obj->childObject(i)->GetComponentInChildren<T>(false)) return t;
        }
        // Reached only when the search found nothing; the new component goes on obj, not on a
        // child.
        return obj->AddComponent<T>();
    }

    template <class C>
    static void SetGameObjectActive(C* component, bool active) {
        engine::Ref<C> present(component);
        if (present) SetActiveIfDifferent(component->gameObject(), active);
    }

    static engine::Transform* FindDeepChild(engine::Transform* aParent, const std::string& aName);
    static void SetLayerRecursively(engine::GameObject* obj, int layer);

private:
    // Reads obj at once, so the caller must rule out null first.
    static void SetActiveIfDifferent(engine::GameObject* obj, bool active);
};

}  // namespace OrvexGameUtils
