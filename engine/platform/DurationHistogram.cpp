#include "engine/platform/DurationHistogram.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const double LOG_RATIO = std::log(DurationHistogram::BIN_RATIO);

std::size_t BinCount() {
    const double bins = std::log(DurationHistogram::MAX_SECONDS / DurationHistogram::MIN_SECONDS) / LOG_RATIO;
    return static_cast<std::size_t>(std::ceil(bins)) + 1;
}

}  // namespace

DurationHistogram::DurationHistogram() : bins_(BinCount(), 0) {}

void DurationHistogram::Add(double seconds) {
    if (!(seconds >= 0.0)) seconds = 0.0;  // a clock going back (or NaN) counts as no time
    ++bins_[BinOf(seconds)];
    min_ = count_ == 0 ? seconds : std::min(min_, seconds);
    max_ = count_ == 0 ? seconds : std::max(max_, seconds);
    sum_ += seconds;
    ++count_;
}

double DurationHistogram::Percentile(double fraction) const {
    if (count_ == 0) return 0.0;
    const auto rank = std::clamp<int64_t>(
        static_cast<int64_t>(std::ceil(fraction * static_cast<double>(count_))), 1, count_);
    int64_t seen = 0;
    for (std::size_t bin = 0; bin < bins_.size(); ++bin) {
        seen += bins_[bin];
        // The exact extremes are known, so a percentile never lies outside them.
        if (seen >= rank) return std::clamp(BinMiddle(bin), min_, max_);
    }
    return max_;
}

std::size_t DurationHistogram::BinOf(double seconds) const {
    if (seconds <= MIN_SECONDS) return 0;
    const double bin = std::floor(std::log(seconds / MIN_SECONDS) / LOG_RATIO) + 1.0;
    return std::min(static_cast<std::size_t>(bin), bins_.size() - 1);
}

double DurationHistogram::BinMiddle(std::size_t bin) const {
    if (bin == 0) return MIN_SECONDS;
    // Bin b holds MIN × RATIO^(b-1) up to MIN × RATIO^b; its geometric middle is off by half a bin at most.
    return MIN_SECONDS * std::exp((static_cast<double>(bin) - 0.5) * LOG_RATIO);
}

}  // namespace engine
