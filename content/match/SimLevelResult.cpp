/*
 * Works the table figures out of the match list afresh on each call, keeping nothing between
 * calls, so matches may be added at any time. With no matches the figures come out as zero or an
 * empty map.
 */
#include "content/match/SimLevelResult.h"

#include <algorithm>
#include <cmath>

namespace Stackfall {
namespace {

template <class F>
double Mean(const std::vector<SimMatchRecord>& matches, F value) {
    // Without this an empty list would divide zero by zero and put NaN in the table.
    if (matches.empty()) return 0.0;
    double sum = 0.0;
    for (const SimMatchRecord& match : matches) sum += value(match);
    return sum / static_cast<double>(matches.size());
}

}  // namespace

// Sorts a copy, as `matches` must keep its match order. Times 40, 10, 30, 20 at fraction 0.5 give
// position 1.5, halfway between the sorted 20 and 30, so 25.
float SimLevelResult::FinishPercentile(float fraction) const {
    if (matches.empty()) return 0.0f;
    std::vector<float> times;
    times.reserve(matches.size());
    for (const SimMatchRecord& match : matches) times.push_back(match.finishTime);
    std::sort(times.begin(), times.end());
    const double at = std::clamp(static_cast<double>(fraction), 0.0, 1.0) * static_cast<double>(times.size() - 1);
    const size_t low = static_cast<size_t>(std::floor(at));
    // At fraction 1 `low` is already the last index; the cap keeps `high` inside the list, and t
    // is 0 there.
    const size_t high = std::min(low + 1, times.size() - 1);
    const double t = at - static_cast<double>(low);
    return static_cast<float>(times[low] + (times[high] - times[low]) * t);
}

float SimLevelResult::FinishMax() const { return FinishPercentile(1.0f); }

float SimLevelResult::MedianRatio() const {
    // A reference time of zero or less can't be divided by, so it counts as absent.
    if (matches.empty() || baseCompletionTime <= 0.0f) return 0.0f;
    return FinishPercentile(0.5f) / baseCompletionTime;
}

std::map<int, int> SimLevelResult::ComputerWinsByFaction() const {
    std::map<int, int> wins;
    for (const SimMatchRecord& match : matches) {
        // A faction without a win gets no entry, so a reader must take a missing key as zero.
        if (match.hasWinner() && !match.winnerHuman) ++wins[match.winnerFaction];
    }
    return wins;
}

int SimLevelResult::humanWins() const {
    return static_cast<int>(std::count_if(matches.begin(), matches.end(),
                                          [](const SimMatchRecord& m) { return m.hasWinner() && m.winnerHuman; }));
}

// Capped and winnerless matches are counted by separate tests, so one match can add to both
// figures.
int SimLevelResult::cappedCount() const {
    return static_cast<int>(
        std::count_if(matches.begin(), matches.end(), [](const SimMatchRecord& m) { return m.capped; }));
}

int SimLevelResult::noWinnerCount() const {
    return static_cast<int>(
        std::count_if(matches.begin(), matches.end(), [](const SimMatchRecord& m) { return !m.hasWinner(); }));
}

double SimLevelResult::MeanBricksLaid() const {
    return Mean(matches, [](const SimMatchRecord& m) { return m.bricksLaid(); });
}

double SimLevelResult::MeanKnockDowns() const {
    return Mean(matches, [](const SimMatchRecord& m) { return m.knockDowns(); });
}

double SimLevelResult::MeanDeaths() const {
    return Mean(matches, [](const SimMatchRecord& m) { return m.deaths(); });
}

float SimLevelResult::LongestStuck() const {
    float longest = 0.0f;
    for (const SimMatchRecord& match : matches) longest = std::max(longest, match.longestStuck());
    return longest;
}

}  // namespace Stackfall
