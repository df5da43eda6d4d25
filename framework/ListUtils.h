#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Collections.h"

namespace OrvexGameUtils {

class ListUtils {
public:
    template <class T>
    static void AddUnique(std::vector<T>& list, const T& obj) {
        engine::Collections::AddUnique(list, obj);
    }

    // Walks from the end so that removing keeps the indices still to visit valid.
    template <class T>
    static void SubtractList(std::vector<T>& list, const std::vector<T>& listToSubtract) {
        for (size_t i = list.size(); i-- > 0;) {
            if (std::find(listToSubtract.begin(), listToSubtract.end(), list[i]) != listToSubtract.end()) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
};

}  // namespace OrvexGameUtils
