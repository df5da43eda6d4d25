#pragma once

#include <algorithm>
#include <string_view>

namespace Stackfall {

// Ordinal comparison that ignores the case of ASCII letters; product names are ASCII identifiers.
class CaseInsensitive {
public:
    static bool Equals(std::string_view a, std::string_view b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
    }

private:
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

}  // namespace Stackfall
