/*
 * Prints a run's results as a table, turns them into JSON and back, and merges the slices of a
 * run. The match records are the source of truth: medians, win counts and means are computed from
 * them whenever a table or JSON is made, and FromJson ignores the written figures. Reading goes
 * from report to level to record, and the outer stages put the place of the fault in front of the
 * error text. Join relies on levels standing in the same order in both reports and sorts the
 * matches at the end.
 */
#include "content/match/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/match/SimJson.h"

namespace Stackfall {
namespace {

// Rounds to the nearest multiple of unit, so 12.3456 with unit 0.001 becomes about 12.346.
double Round(double value, double unit) { return std::round(value / unit) * unit; }

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Right-aligns by adding spaces in front. Text already as wide as the column is returned whole, so
// a long value pushes the rest of its row to the right rather than losing digits.
std::string Pad(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Joins the counts with single spaces, as in "f1:3 f2:1 human:2". The dash stands in only when
// there is nothing to list, which cannot happen with withHuman set, as the human count is then
// added even at 0.
std::string WinsText(const SimLevelResult& level, bool withHuman) {
    std::string text;
    for (const auto& [faction, wins] : level.ComputerWinsByFaction()) {
        text += (text.empty() ? "" : " ") + ("f" + std::to_string(faction)) + ":" + std::to_string(wins);
    }
    if (withHuman) text += (text.empty() ? "" : " ") + std::string("human:") + std::to_string(level.humanWins());
    return text.empty() ? "-" : text;
}

nlohmann::ordered_json Row(const SimLevelResult& level) {
    nlohmann::ordered_json row;
    row["level"] = level.levelNumber;
    row["scene"] = level.sceneName;
    row["baseCompletionTime"] = Round(level.baseCompletionTime, 0.001);
    row["error"] = level.error.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(level.error);
    row["matches"] = level.matches.size();
    row["finishMedian"] = Round(level.FinishPercentile(0.5f), 0.001);
    row["finishP10"] = Round(level.FinishPercentile(0.1f), 0.001);
    row["finishP90"] = Round(level.FinishPercentile(0.9f), 0.001);
    row["finishMax"] = Round(level.FinishMax(), 0.001);
    row["medianOverBase"] = Round(level.MedianRatio(), 0.001);
    // Starts as an object so that a level with no computer wins is written as {} and not null.
    nlohmann::ordered_json wins = nlohmann::ordered_json::object();
    for (const auto& [faction, count] : level.ComputerWinsByFaction()) wins[std::to_string(faction)] = count;
    row["winsByFaction"] = std::move(wins);
    row["humanWins"] = level.humanWins();
    row["noWinner"] = level.noWinnerCount();
    row["bricksLaidPerMatch"] = Round(level.MeanBricksLaid(), 0.01);
    row["knockDownsPerMatch"] = Round(level.MeanKnockDowns(), 0.01);
    row["deathsPerMatch"] = Round(level.MeanDeaths(), 0.01);
    row["longestStuck"] = Round(level.LongestStuck(), 0.001);
    row["capped"] = level.cappedCount();
    return row;
}

// Fills level from one entry of the levels list. The error field is optional and anything but a
// string leaves level.error as it was, whereas a malformed record fails the whole level. A nested
// fault reads like "matchRecords[3]: seed: ...", to which FromJson adds "levels[0]: " in front.
bool ReadLevel(const nlohmann::json& json, SimLevelResult& level, std::string& error) {
    if (!json.is_object()) {
        error = "not an object";
        return false;
    }
    if (!SimJson::Read(json, "level", level.levelNumber, error) || !SimJson::Read(json, "scene", level.sceneName, error) ||
        !SimJson::Read(json, "baseCompletionTime", level.baseCompletionTime, error)) {
        return false;
    }
    if (const auto e = json.find("error"); e != json.end() && e->is_string()) level.error = e->get<std::string>();
    const auto list = json.find("matchRecords");
    if (list == json.end() || !list->is_array()) {
        error = "matchRecords: not a list";
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        SimMatchRecord record;
        if (!SimMatchRecord::FromJson((*list)[i], record, error)) {
            error = "matchRecords[" + std::to_string(i) + "]: " + error;
            return false;
        }
        level.matches.push_back(std::move(record));
    }
    return true;
}

}  // namespace

void SimReport::PrintTable(std::ostream& out) const {
    const bool withHuman = true;
    // These widths must stay equal to the ones used for the rows below, or headings and figures
    // drift apart.
    out << Pad("level", 5) << Pad("matches", 8) << Pad("median", 8) << Pad("p10", 8) << Pad("p90", 8)
        << Pad("max", 8) << Pad("base", 7) << Pad("ratio", 6) << Pad("bricks", 8) << Pad("knocks", 7)
        << Pad("deaths", 7) << Pad("stuck", 7) << Pad("capped", 7) << "  wins\n";
    for (const SimLevelResult& level : levels) {
        out << Pad(std::to_string(level.levelNumber), 5);
        // A level that failed shows only its number and reason, even if it holds some matches.
        if (!level.error.empty()) {
            out << "  error: " << level.error << "\n";
            continue;
        }
        out << Pad(std::to_string(level.matches.size()), 8) << Pad(Fixed(level.FinishPercentile(0.5f), 1), 8)
            << Pad(Fixed(level.FinishPercentile(0.1f), 1), 8) << Pad(Fixed(level.FinishPercentile(0.9f), 1), 8)
            << Pad(Fixed(level.FinishMax(), 1), 8) << Pad(Fixed(level.baseCompletionTime, 0), 7)
            << Pad(Fixed(level.MedianRatio(), 2), 6) << Pad(Fixed(level.MeanBricksLaid(), 1), 8)
            << Pad(Fixed(level.MeanKnockDowns(), 1), 7) << Pad(Fixed(level.MeanDeaths(), 2), 7)
            << Pad(Fixed(level.LongestStuck(), 1), 7) << Pad(std::to_string(level.cappedCount()), 7) << "  "
            << WinsText(level, withHuman) << "\n";
    }
    if (interrupted) out << "interrupted: " << matchCount() << " matches played\n";
}

nlohmann::ordered_json SimReport::ToJson() const {
    nlohmann::ordered_json json;
    json["seed"] = seed;
    json["matchesPerLevel"] = matchesPerLevel;
    json["human"] = SimHumanModes::Name(human);
    json["timeCap"] = timeCap ? nlohmann::ordered_json(Round(*timeCap, 0.001)) : nlohmann::ordered_json(nullptr);
    json["shard"] = shard ? nlohmann::ordered_json(*shard) : nlohmann::ordered_json(nullptr);
    json["interrupted"] = interrupted;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const SimLevelResult& level : levels) {
        nlohmann::ordered_json row = Row(level);
        nlohmann::ordered_json records = nlohmann::ordered_json::array();
        for (const SimMatchRecord& match : level.matches) records.push_back(match.ToJson());
        row["matchRecords"] = std::move(records);
        rows.push_back(std::move(row));
    }
    json["levels"] = std::move(rows);
    return json;
}

std::string SimReport::Dump() const { return ToJson().dump(2) + "\n"; }

// Builds the result in a local report and moves it to out only at the end, so out is untouched on
// failure. timeCap and shard may be null or absent, which leaves them unset; the other fields read
// here are required.
bool SimReport::FromJson(const nlohmann::json& json, SimReport& out, std::string& error) {
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    SimReport report;
    std::string humanName;
    if (!SimJson::Read(json, "seed", report.seed, error) ||
        !SimJson::Read(json, "matchesPerLevel", report.matchesPerLevel, error) ||
        !SimJson::Read(json, "human", humanName, error) || !SimJson::Read(json, "interrupted", report.interrupted, error)) {
        return false;
    }
    const auto mode = SimHumanModes::Parse(humanName);
    if (!mode) {
        error = "human: no mode is called " + humanName;
        return false;
    }
    report.human = *mode;
    if (const auto cap = json.find("timeCap"); cap != json.end() && cap->is_number()) report.timeCap = cap->get<float>();
    if (const auto s = json.find("shard"); s != json.end() && s->is_string()) report.shard = s->get<std::string>();
    const auto list = json.find("levels");
    if (list == json.end() || !list->is_array()) {
        error = "levels: not a list";
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        SimLevelResult level;
        if (!ReadLevel((*list)[i], level, error)) {
            error = "levels[" + std::to_string(i) + "]: " + error;
            return false;
        }
        report.levels.push_back(std::move(level));
    }
    out = std::move(report);
    return true;
}

// Adds other's matches level by level. The run settings must be equal, with caps compared exactly
// and an unset cap matching only another unset one. These checks come before any change, but
// matches are appended as the loop goes, so after a false return the report may hold part of
// other.
bool SimReport::Join(const SimReport& other, std::string& error) {
    if (other.seed != seed || other.matchesPerLevel != matchesPerLevel || other.human != human ||
        other.timeCap != timeCap) {
        error = "seed, matchesPerLevel, human or timeCap: not the same run";
        return false;
    }
    if (other.levels.size() != levels.size()) {
        error = "levels: not the same levels";
        return false;
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        SimLevelResult& mine = levels[i];
        const SimLevelResult& theirs = other.levels[i];
        if (mine.levelNumber != theirs.levelNumber) {
            error = "levels[" + std::to_string(i) + "].level: not the same levels";
            return false;
        }
        for (const SimMatchRecord& match : theirs.matches) {
            // The search covers matches added earlier in this loop too, so a number repeated
            // inside other is also refused.
            const bool twice = std::any_of(mine.matches.begin(), mine.matches.end(), [&](const SimMatchRecord& m) {
                return m.matchIndex == match.matchIndex;
            });
            if (twice) {
                error = "levels[" + std::to_string(i) + "]: match " + std::to_string(match.matchIndex) +
                        " is in more than one file";
                return false;
            }
            mine.matches.push_back(match);
        }
        if (mine.error.empty()) mine.error = theirs.error;
    }
    interrupted = interrupted || other.interrupted;
    // The result is no longer a single slice, so the slice label goes. The appended matches form
    // blocks until they are sorted: 0, 2, 4 joined with 1, 3 becomes 0 to 4.
    shard.reset();
    SortMatches();
    return true;
}

void SimReport::SortMatches() {
    for (SimLevelResult& level : levels) {
        std::sort(level.matches.begin(), level.matches.end(),
                  [](const SimMatchRecord& a, const SimMatchRecord& b) { return a.matchIndex < b.matchIndex; });
    }
}

// Counts the records held, not the number asked for, so the interrupted line tells how many were
// really played.
int SimReport::matchCount() const {
    int count = 0;
    for (const SimLevelResult& level : levels) count += static_cast<int>(level.matches.size());
    return count;
}

}  // namespace Stackfall
