#include "engine/platform/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine {
namespace {

constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double fraction) {
    const size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

std::string Line(const char* label, const FrameStats::Summary& s) {
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer),
                  "%s ms per frame: mean %.3f, median %.3f, p95 %.3f, max %.3f (mean %.1f%% of 16.7 ms)\n",
                  label, s.meanMs, s.medianMs, s.p95Ms, s.maxMs, 100.0 * s.meanMs / FRAME_BUDGET_MS);
    return buffer;
}

}  // namespace

void FrameStats::Add(double workSeconds, double threadCpuSeconds, double processCpuSeconds) {
    work_.push_back(workSeconds);
    threadCpu_.push_back(threadCpuSeconds);
    processCpu_.push_back(processCpuSeconds);
}

FrameStats::Summary FrameStats::Summarise(std::vector<double> seconds) {
    Summary s;
    s.frames = static_cast<long>(seconds.size());
    if (seconds.empty()) return s;
    std::sort(seconds.begin(), seconds.end());
    s.meanMs =
        1000.0 * std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size());
    s.medianMs = 1000.0 * Percentile(seconds, 0.5);
    s.p95Ms = 1000.0 * Percentile(seconds, 0.95);
    s.maxMs = 1000.0 * seconds.back();
    return s;
}

std::string FrameStats::Report() const {
    return "frames: " + std::to_string(frames()) + "\n" + Line("work (wall)", work()) +
           Line("CPU (frame thread)", threadCpu()) + Line("CPU (whole process)", processCpu());
}

}  // namespace engine
