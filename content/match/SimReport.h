#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/match/SimHumanMode.h"
#include "content/match/SimLevelResult.h"

namespace Stackfall {

// A balance run's results: how it was asked for, one result per level in the order asked, and whether it
// was cut short. It prints as the balance table and writes (and reads back) as the run's JSON, one row per
// level with its figures and every match's record. Shard files are reports of a slice of the match list;
// joined, they make the report the whole run makes.
class SimReport {
public:
    uint32_t seed = 1;
    int matchesPerLevel = 0;
    SimHumanMode human = SimHumanMode::Ai;
    std::optional<float> timeCap;  // as asked; none: each level's default
    std::optional<std::string> shard;  // "I/N" for a slice
    bool interrupted = false;
    std::vector<SimLevelResult> levels;

    void PrintTable(std::ostream& out) const;
    nlohmann::ordered_json ToJson() const;
    std::string Dump() const;
    // False with "field: what" in `error`.
    static bool FromJson(const nlohmann::json& json, SimReport& out, std::string& error);
    // Adds another slice of the same run; false with the reason when it is not one.
    bool Join(const SimReport& other, std::string& error);
    // Matches in match order within every level.
    void SortMatches();
    int matchCount() const;
};

}  // namespace Stackfall
