#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace OrvexGameUtils {

// A fixed-size ring of recent log lines for an on-screen console. The newest line is at startItem and older
// ones follow it in increasing index order (wrapping); once full, the oldest is overwritten.
struct DebugConsole {
    int maxItems = 0;
    int itemCount = 0;
    int startItem = 0;
    // Empty until Init.
    std::vector<std::string> items;
    engine::Vector2 scrollPos;
    bool showLineNumbers = false;

    // Keeps at least 2 lines.
    void Init(int maxItemCount, bool lineNumbers);
    void AddItem(const std::string& v);
    // The i-th newest line (0 the newest), for drawing; i below itemCount.
    const std::string& GetItem(int i) const;
};

}  // namespace OrvexGameUtils
