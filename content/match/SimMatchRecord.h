#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Stackfall {

// What one simulated match left behind: its seed, how it ended and every racer's figures. It is what the
// worker processes hand back and what shard files hold, so it reads back exactly what it wrote.
class SimMatchRecord {
public:
    struct Racer {
        std::string name;
        int factionId = 0;
        bool human = false;
        bool finished = false;
        int bricksLaid = 0;
        int knockDowns = 0;  // times it was knocked down
        int knockedRivals = 0;
        int deaths = 0;
        float longestStuck = 0.0f;  // seconds
    };

    int levelNumber = 0;  // as the map shows it
    int matchIndex = 0;   // within its level, from 0
    uint32_t seed = 0;
    std::string winner;  // empty: nobody won
    int winnerFaction = -1;
    bool winnerHuman = false;
    float finishTime = 0.0f;  // match seconds at the end
    bool capped = false;
    int humanRespawns = 0;
    std::vector<Racer> racers;

    bool hasWinner() const { return !winner.empty(); }
    int bricksLaid() const;
    int knockDowns() const;
    int deaths() const;
    float longestStuck() const;

    nlohmann::ordered_json ToJson() const;
    // False with the field at fault in `error` ("field: what").
    static bool FromJson(const nlohmann::json& json, SimMatchRecord& out, std::string& error);
};

}  // namespace Stackfall
