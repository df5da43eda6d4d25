#pragma once

namespace Stackfall {

// Three-way comparisons for the sort keys of scene markers: negative when a comes first. Numbers compare
// without subtracting, which would overflow at the ends of the int range.
struct Ordering {
    static int Ints(int a, int b) { return (a > b) - (a < b); }
    // The one with the flag set comes first.
    static int FlagFirst(bool a, bool b) { return Ints(b, a); }
};

}  // namespace Stackfall
