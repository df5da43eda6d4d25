/*
 * Builds the JSON description of a match from the level and its host, changing neither. Build
 * ranks the racers once and uses that one order for both the podium and the ranking, so the two
 * cannot disagree. An ordered_json keeps its keys in the order they are first assigned, so moving
 * an assignment moves the key in the printed report.
 */
#include "MatchReport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/match/HeadlessLevelHost.h"
#include "game/level/Level.h"
#include "game/level/PodiumPlace.h"
#include "game/racers/PlayerCharacter.h"

namespace {

using Stackfall::PlayerCharacter;

// Times to the millisecond: the float clock's last digits say nothing and would only make diffs noisy.
double Seconds(float seconds) { return std::round(static_cast<double>(seconds) * 1000.0) / 1000.0; }

// The pointers are borrowed from the level's references and hold only as long as its racers do.
// Empty references are left out, so the ranking can be shorter than the list of players.
std::vector<const PlayerCharacter*> Ranking(const Stackfall::Level& level) {
    std::vector<const PlayerCharacter*> ranked;
    // After the end the level's own order is taken as it is; before it, the players are sorted
    // here.
    const auto& source = level.matchEnded ? level.playersSorted : level.players;
    for (const engine::Ref<PlayerCharacter>& chara : source) {
        if (chara) ranked.push_back(chara.Get());
    }
    if (!level.matchEnded) {
        // Stable, so racers with equal results keep their order from the players list.
        std::stable_sort(ranked.begin(), ranked.end(), [](const PlayerCharacter* a, const PlayerCharacter* b) {
            return PlayerCharacter::CompareByResults(a, b) < 0;
        });
    }
    return ranked;
}

// Racers stand on the podium only after a match somebody won, one on each place there is.
nlohmann::ordered_json Podium(const Stackfall::Level& level, const Stackfall::HeadlessLevelHost& host,
                              const std::vector<const PlayerCharacter*>& ranked) {
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    if (!level.matchEnded || !host.hasWinner()) return names;
    // Stops at the shorter list. An empty place is skipped together with its racer: if only the
    // second of three is empty, the first and third in the ranking are named.
    for (size_t k = 0; k < ranked.size() && k < level.podiumPlaces.size(); ++k) {
        if (level.podiumPlaces[k]) names.push_back(ranked[k]->playerName);
    }
    return names;
}

}  // namespace

nlohmann::ordered_json MatchReport::Build(int levelNumber, const Stackfall::Level& level,
                                          const Stackfall::HeadlessLevelHost& host) {
    const std::vector<const PlayerCharacter*> ranked = Ranking(level);
    int knockDowns = 0;
    // Counted at the receiving racers, whose own counts in the ranking therefore add up to this
    // total.
    for (const engine::Ref<PlayerCharacter>& chara : level.players) {
        if (chara) knockDowns += chara->knocksReceivedCount;
    }
    nlohmann::ordered_json report;
    report["level"] = levelNumber;
    const PlayerCharacter* winner = host.winner();
    // The key is written without a winner too, with null as its value.
    report["winner"] = winner ? nlohmann::ordered_json(winner->playerName) : nlohmann::ordered_json(nullptr);
    report["matchTime"] = Seconds(level.matchTime);
    report["knockDowns"] = knockDowns;
    report["deaths"] = host.deaths();
    report["respawns"] = host.respawns();
    report["podium"] = Podium(level, host, ranked);
    nlohmann::ordered_json ranking = nlohmann::ordered_json::array();
    for (const PlayerCharacter* chara : ranked) ranking.push_back(Racer(*chara));
    report["ranking"] = std::move(ranking);
    return report;
}

nlohmann::ordered_json MatchReport::Racer(const PlayerCharacter& chara) {
    nlohmann::ordered_json racer;
    racer["name"] = chara.playerName;
    racer["factionId"] = chara.factionId;
    racer["isLocalPlayer"] = chara.isLocalPlayer;
    racer["reachedTheFinish"] = chara.reachedTheFinish;
    racer["isDead"] = chara.isDead;
    racer["deathTime"] = Seconds(chara.deathTime);
    racer["bricksPutDownCount"] = chara.bricksPutDownCount;
    racer["knockedRivalsCount"] = chara.knockedRivalsCount;
    racer["knocksReceivedCount"] = chara.knocksReceivedCount;
    racer["bricksStolenCount"] = chara.bricksStolenCount;
    racer["bricksPickedUpCount"] = chara.bricksPickedUpCount;
    racer["bricksAtTheEndCount"] = chara.bricksAtTheEndCount;
    racer["bridgesCompletedCount"] = chara.bridgesCompletedCount;
    racer["gatesOpenedCount"] = chara.gatesOpenedCount;
    return racer;
}
