#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Small operations on containers that the engine and the layers above it share.
class Collections {
public:
    // Appends item unless the list already holds it, and says whether it did; a linear search, for the
    // short lists it serves.
    template <class T>
    static bool AddUnique(std::vector<T>& list, const T& item) {
        if (std::find(list.begin(), list.end(), item) != list.end()) return false;
        list.push_back(item);
        return true;
    }
};

}  // namespace engine
