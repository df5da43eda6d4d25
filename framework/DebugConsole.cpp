/*
 * Fills the ring backwards, so that reading forwards from startItem goes from newest to oldest.
 */
#include "framework/DebugConsole.h"

#include <algorithm>

namespace OrvexGameUtils {

void DebugConsole::Init(int maxItemCount, bool lineNumbers) {
    maxItems = std::max(2, maxItemCount);
    items.assign(static_cast<size_t>(maxItems), std::string());
    showLineNumbers = lineNumbers;
    itemCount = 0;
    startItem = 0;
}

void DebugConsole::AddItem(const std::string& v) {
    if (items.empty()) return;
    if (itemCount < maxItems) ++itemCount;
    // With maxItems 4, lines go to slots 3, 2, 1, 0, then 3 again, replacing the oldest.
    startItem = startItem == 0 ? maxItems - 1 : startItem - 1;
    items[static_cast<size_t>(startItem)] = v;
}

const std::string& DebugConsole::GetItem(int i) const {
    return items[static_cast<size_t>((startItem + i) % maxItems)];
}

}  // namespace OrvexGameUtils
