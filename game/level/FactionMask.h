#pragma once

namespace Stackfall {

// Sets of factions as bit masks. An id outside 0 .. 7 has no bit: it never shifts a mask out of range.
struct FactionMask {
    static constexpr int FACTION_COUNT = 8;
    static constexpr int ALL = 255;

    static constexpr bool IsValid(int factionId) { return factionId >= 0 && factionId < FACTION_COUNT; }
    static constexpr int Bit(int factionId) { return IsValid(factionId) ? 1 << factionId : 0; }
    static constexpr bool Has(int mask, int factionId) { return (mask & Bit(factionId)) != 0; }
};

}  // namespace Stackfall
