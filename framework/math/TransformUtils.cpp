/*
 * Finds a descendant by part of its name, recursing through the scene tree. Each call tests all
 * direct children before entering a subtree, and the name test rests on one substring search for
 * both the prefix and the anywhere mode.
 */
#include "framework/math/TransformUtils.h"

#include <algorithm>
#include <string>

namespace OrvexGameUtils {

namespace {

// Folds ASCII letters only; other bytes must match exactly.
char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Index of the first occurrence, or npos.
size_t IndexOf(std::string_view text, std::string_view part, StringComparison compMethod) {
    if (compMethod == StringComparison::Ordinal) return text.find(part);
    const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                [](char a, char b) { return FoldCase(a) == FoldCase(b); });
    // An empty part is found at index 0 even in an empty text, where the search result equals end,
    // just as find reports it.
    return it == text.end() && !part.empty() ? std::string_view::npos
                                             : static_cast<size_t>(it - text.begin());
}

}  // namespace

bool TransformUtils::NameMatches(const std::string& name, std::string_view namePart, bool prefixOnly,
                                 StringComparison compMethod) {
    const size_t index = IndexOf(name, namePart, compMethod);
    if (index == std::string_view::npos) return false;
    // The index is that of the first occurrence, so 0 is equivalent to being a prefix.
    return !prefixOnly || index == 0;
}

engine::Transform* TransformUtils::FindChildWithName(engine::Transform* parent, std::string_view namePart,
                                                     int depth, bool prefixOnly,
                                                     StringComparison compMethod) {
    if (!parent || parent->childCount() == 0) return nullptr;
    const int count = parent->childCount();
    for (int i = 0; i < count; ++i) {
        engine::Transform* child = parent->GetChild(i);
        if (NameMatches(child->gameObject()->name(), namePart, prefixOnly, compMethod)) return child;
    }
    // Depth 0 stops at the direct children; depth 1 reaches grandchildren.
    if (depth == 0) return nullptr;
    // Any negative depth means no limit; counting it down further could overflow.
    const int childDepth = depth < 0 ? depth : depth - 1;
    for (int i = 0; i < count; ++i) {
        engine::Transform* found =
            FindChildWithName(parent->GetChild(i), namePart, childDepth, prefixOnly, compMethod);
        if (found) return found;
    }
    return nullptr;
}

}  // namespace OrvexGameUtils
