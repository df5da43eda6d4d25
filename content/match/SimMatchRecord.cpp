/*
 * Sums a match's figures over its racers and carries the record to JSON and back. ToJson and
 * FromJson must agree on field names and kinds, so a field added to one belongs in the other as
 * well. Reading stops at the first bad field and passes its name up through `error`, with the
 * racer's index in front when the field is a racer's.
 */
#include "content/match/SimMatchRecord.h"

#include <algorithm>
#include <cmath>

#include "content/match/SimJson.h"

namespace Stackfall {
namespace {

// Times to the millisecond: the float clock's last digits say nothing and would only make diffs noisy.
double Seconds(float seconds) { return std::round(static_cast<double>(seconds) * 1000.0) / 1000.0; }

// The && chain stops at the first failed read, so `error` keeps that field's message and isn't
// overwritten by a later one.
bool ReadRacer(const nlohmann::json& json, SimMatchRecord::Racer& racer, std::string& error) {
    if (!json.is_object()) {
        error = "not an object";
        return false;
    }
    return SimJson::Read(json, "name", racer.name, error) && SimJson::Read(json, "factionId", racer.factionId, error) &&
           SimJson::Read(json, "human", racer.human, error) && SimJson::Read(json, "finished", racer.finished, error) &&
           SimJson::Read(json, "bricksLaid", racer.bricksLaid, error) && SimJson::Read(json, "knockDowns", racer.knockDowns, error) &&
           SimJson::Read(json, "knockedRivals", racer.knockedRivals, error) && SimJson::Read(json, "deaths", racer.deaths, error) &&
           SimJson::Read(json, "longestStuck", racer.longestStuck, error);
}

}  // namespace

int SimMatchRecord::bricksLaid() const {
    int sum = 0;
    for (const Racer& racer : racers) sum += racer.bricksLaid;
    return sum;
}

int SimMatchRecord::knockDowns() const {
    int sum = 0;
    for (const Racer& racer : racers) sum += racer.knockDowns;
    return sum;
}

int SimMatchRecord::deaths() const {
    int sum = 0;
    for (const Racer& racer : racers) sum += racer.deaths;
    return sum;
}

// The worst single racer counts here, not a sum: 2, 7 and 4 seconds give 7. No racers give 0.
float SimMatchRecord::longestStuck() const {
    float longest = 0.0f;
    for (const Racer& racer : racers) longest = std::max(longest, racer.longestStuck);
    return longest;
}

// The ordered type writes fields in the order they are set here; the plain json type would sort
// them by name.
nlohmann::ordered_json SimMatchRecord::ToJson() const {
    nlohmann::ordered_json json;
    json["level"] = levelNumber;
    json["match"] = matchIndex;
    json["seed"] = seed;
    // A match without a winner writes null rather than an empty name, and FromJson accepts both
    // null and a string.
    json["winner"] = hasWinner() ? nlohmann::ordered_json(winner) : nlohmann::ordered_json(nullptr);
    json["winnerFaction"] = winnerFaction;
    json["winnerHuman"] = winnerHuman;
    // Rounding means a record read back isn't bit for bit the one written: 12.3456 goes out as
    // 12.346.
    json["finishTime"] = Seconds(finishTime);
    json["capped"] = capped;
    json["humanRespawns"] = humanRespawns;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Racer& racer : racers) {
        nlohmann::ordered_json r;
        r["name"] = racer.name;
        r["factionId"] = racer.factionId;
        r["human"] = racer.human;
        r["finished"] = racer.finished;
        r["bricksLaid"] = racer.bricksLaid;
        r["knockDowns"] = racer.knockDowns;
        r["knockedRivals"] = racer.knockedRivals;
        r["deaths"] = racer.deaths;
        r["longestStuck"] = Seconds(racer.longestStuck);
        list.push_back(std::move(r));
    }
    json["racers"] = std::move(list);
    return json;
}

// Fills a local record and moves it to `out` only at the end, so a failed read leaves the caller's
// record as it was.
bool SimMatchRecord::FromJson(const nlohmann::json& json, SimMatchRecord& out, std::string& error) {
    if (!json.is_object()) {
        error = "not an object";
        return false;
    }
    SimMatchRecord record;
    // The first failed read ends the chain, and its message is already in `error`.
    if (!SimJson::Read(json, "level", record.levelNumber, error) || !SimJson::Read(json, "match", record.matchIndex, error) ||
        !SimJson::Read(json, "seed", record.seed, error) || !SimJson::Read(json, "winnerFaction", record.winnerFaction, error) ||
        !SimJson::Read(json, "winnerHuman", record.winnerHuman, error) || !SimJson::Read(json, "finishTime", record.finishTime, error) ||
        !SimJson::Read(json, "capped", record.capped, error) || !SimJson::Read(json, "humanRespawns", record.humanRespawns, error)) {
        return false;
    }
    // Read by hand because null is a valid value here, which SimJson::Read would refuse for a
    // string.
    const auto winner = json.find("winner");
    if (winner == json.end() || !(winner->is_null() || winner->is_string())) {
        error = "winner: not a name or null";
        return false;
    }
    // On null the winner stays as a new record has it.
    if (winner->is_string()) record.winner = winner->get<std::string>();
    const auto racers = json.find("racers");
    // The list must be present, but an empty one passes and gives a record without racers.
    if (racers == json.end() || !racers->is_array()) {
        error = "racers: not a list";
        return false;
    }
    for (size_t i = 0; i < racers->size(); ++i) {
        Racer racer;
        if (!ReadRacer((*racers)[i], racer, error)) {
            // Puts the position before the field's message, so a third racer lacking its deaths
            // reads "racers[2]: deaths: missing".
            error = "racers[" + std::to_string(i) + "]: " + error;
            return false;
        }
        record.racers.push_back(std::move(racer));
    }
    out = std::move(record);
    return true;
}

}  // namespace Stackfall
