#pragma once

#include <nlohmann/json.hpp>

namespace Stackfall {
class HeadlessLevelHost;
class Level;
class PlayerCharacter;
}  // namespace Stackfall

// The result of a headless match as one JSON object: the level's number, the winner, the match time, what
// happened (knock-downs, deaths, respawns), the podium by place and every racer's ranking with its
// statistics. A match that has not ended is ranked as it stands.
class MatchReport {
public:
    static nlohmann::ordered_json Build(int levelNumber, const Stackfall::Level& level,
                                        const Stackfall::HeadlessLevelHost& host);
    static nlohmann::ordered_json Racer(const Stackfall::PlayerCharacter& chara);
};
