#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Stackfall {

// The list operations the computer racers run on their short lists of records.
struct ValueLists {
    // Sorts by less(a, b), keeping equal entries in their order on any standard library; an insertion sort,
    // which allocates nothing and suits lists of a few entries.
    template <class T, class Less>
    static void StableSort(std::vector<T>& list, Less less) {
        for (size_t i = 1; i < list.size(); ++i) {
            if (!less(list[i], list[i - 1])) continue;
            T moving = std::move(list[i]);
            size_t j = i;
            while (j > 0 && less(moving, list[j - 1])) {
                list[j] = std::move(list[j - 1]);
                --j;
            }
            list[j] = std::move(moving);
        }
    }
};

}  // namespace Stackfall
