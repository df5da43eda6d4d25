#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/math/StringComparison.h"

namespace OrvexGameUtils {

// Searches in the scene tree.
class TransformUtils {
public:
    // The first child whose name holds namePart (at its start when prefixOnly). The direct children are
    // tried first, then each child's subtree in order with depth - 1; a negative depth has no limit.
    static engine::Transform* FindChildWithName(engine::Transform* parent, std::string_view namePart,
                                                int depth, bool prefixOnly, StringComparison compMethod);

    // The T on the component's own object, else on the nearest ancestor; inactive objects count too.
    template <class T>
    static T* GetComponentInParentEx(const engine::Component* component) {
        if (!component) return nullptr;
        for (const engine::GameObject* go = component->gameObject(); go; go = go->parentObject()) {
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }

private:
    static bool NameMatches(const std::string& name, std::string_view namePart, bool prefixOnly,
                            StringComparison compMethod);
};

}  // namespace OrvexGameUtils
