/*
 * Feeds three histograms with one sample each per frame, in seconds, and turns them into summaries
 * and a report in milliseconds.
 */
#include "engine/platform/FrameStats.h"

#include <cstdio>

namespace engine {
namespace {

constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

std::string Line(const char* label, const FrameStats::Summary& s) {
    char buffer[256];
    // The label's 16.7 is rounded while the share uses the exact budget: a mean of 8.333 ms prints
    // as 50.0%.
    std::snprintf(buffer, sizeof(buffer),
                  "%s ms per frame: mean %.3f, median %.3f, p95 %.3f, max %.3f (mean %.1f%% of 16.7 ms)\n",
                  label, s.meanMs, s.medianMs, s.p95Ms, s.maxMs, 100.0 * s.meanMs / FRAME_BUDGET_MS);
    return buffer;
}

}  // namespace

// The three histograms grow together, which lets frames() read the count of work_ alone.
void FrameStats::Add(double workSeconds, double threadCpuSeconds, double processCpuSeconds) {
    work_.Add(workSeconds);
    threadCpu_.Add(threadCpuSeconds);
    processCpu_.Add(processCpuSeconds);
}

// Without samples every figure is 0; otherwise the median and p95 are approximate bin values,
// while mean and maximum are exact.
FrameStats::Summary FrameStats::Summarise(const DurationHistogram& seconds) {
    Summary s;
    s.frames = static_cast<long>(seconds.count());
    s.meanMs = 1000.0 * seconds.mean();
    s.medianMs = 1000.0 * seconds.Percentile(0.5);
    s.p95Ms = 1000.0 * seconds.Percentile(0.95);
    s.maxMs = 1000.0 * seconds.max();
    return s;
}

std::string FrameStats::Report() const {
    return "frames: " + std::to_string(frames()) + "\n" + Line("work (wall)", work()) +
           Line("CPU (frame thread)", threadCpu()) + Line("CPU (whole process)", processCpu());
}

}  // namespace engine
