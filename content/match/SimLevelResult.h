#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/match/SimMatchRecord.h"

namespace Stackfall {

// One level's part of a balance run: the matches played there, in match order, or why none could be, and
// the figures of its table row worked out from them.
class SimLevelResult {
public:
    int levelNumber = 0;
    std::string sceneName;
    float baseCompletionTime = 0.0f;
    std::string error;  // empty when the level loaded
    std::vector<SimMatchRecord> matches;

    // Finish times at a fraction from 0 to 1 of the way through their sorted list, between neighbours.
    float FinishPercentile(float fraction) const;
    float FinishMax() const;
    // Median finish time over the reference time; 0 without either.
    float MedianRatio() const;
    // Matches won by each computer faction; the human seat's wins are `humanWins` whatever its faction.
    std::map<int, int> ComputerWinsByFaction() const;
    int humanWins() const;
    int cappedCount() const;
    int noWinnerCount() const;
    double MeanBricksLaid() const;
    double MeanKnockDowns() const;
    double MeanDeaths() const;
    float LongestStuck() const;
};

}  // namespace Stackfall
