#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Durations counted in logarithmic bins, so a run of any length keeps its statistics in a fixed amount of
// memory and adding a value never allocates. Mean, minimum and maximum are exact; a percentile is the
// middle of its bin, which lies within half a bin (BIN_RATIO) of the true nearest-rank value.
class DurationHistogram {
public:
    static constexpr double MIN_SECONDS = 1e-6;   // shorter values share the first bin
    static constexpr double MAX_SECONDS = 100.0;  // longer ones the last
    static constexpr double BIN_RATIO = 1.005;    // each bin's upper edge over its lower edge

    DurationHistogram();

    void Add(double seconds);
    int64_t count() const { return count_; }
    double mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0.0; }
    double min() const { return count_ ? min_ : 0.0; }
    double max() const { return count_ ? max_ : 0.0; }
    // Nearest rank: the smallest value that at least this fraction of all values do not exceed.
    double Percentile(double fraction) const;

private:
    std::size_t BinOf(double seconds) const;
    double BinMiddle(std::size_t bin) const;

    std::vector<uint32_t> bins_;  // sized once, up front
    int64_t count_ = 0;
    double sum_ = 0.0;
    double min_ = 0.0;
    double max_ = 0.0;
};

}  // namespace engine
