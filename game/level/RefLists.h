#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Stackfall {

// The list operations the level world runs on its lists of references.
struct RefLists {
    // The components of type T on the root's object and below it, active ones, in scene order.
    template <class T>
    static void CollectInChildren(const engine::Component* root, std::vector<engine::Ref<T>>& out) {
        out.clear();
        for (T* found : root->GetComponentsInChildren<T>()) out.emplace_back(found);
    }

    // Sorts by compare(a, b) < 0, keeping equal entries in their order; an insertion sort, which allocates
    // nothing and suits the short lists of a floor or a bridge. Absent entries stay where they are.
    template <class T, class Compare>
    static void StableSort(std::vector<engine::Ref<T>>& list, Compare compare) {
        for (size_t i = 1; i < list.size(); ++i) {
            engine::Ref<T> moving = list[i];
            size_t j = i;
            while (j > 0 && moving && list[j - 1] && compare(moving.Get(), list[j - 1].Get()) < 0) {
                list[j] = list[j - 1];
                --j;
            }
            list[j] = moving;
        }
    }

    template <class T>
    static bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    // Removes the first entry of item; says whether there was one.
    template <class T>
    static bool Remove(std::vector<engine::Ref<T>>& list, const T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
};

}  // namespace Stackfall
