#pragma once

#include <string>

#include "engine/platform/DurationHistogram.h"

namespace engine {

// Per-frame costs of a run: the wall time the frame's work took (events, update, drawing, presenting, but
// not the wait for the next frame), the CPU time of the thread running the frame, and the CPU time of the
// whole process meanwhile (a software rasteriser's worker threads included). Kept as histograms, so a run
// of any length costs the same memory and a frame adds to them without allocating.
class FrameStats {
public:
    struct Summary {
        long frames = 0;
        double meanMs = 0.0;
        double medianMs = 0.0;
        double p95Ms = 0.0;
        double maxMs = 0.0;
    };

    void Add(double workSeconds, double threadCpuSeconds, double processCpuSeconds);
    long frames() const { return static_cast<long>(work_.count()); }
    Summary work() const { return Summarise(work_); }
    Summary threadCpu() const { return Summarise(threadCpu_); }
    Summary processCpu() const { return Summarise(processCpu_); }
    // A line each for work, thread and process CPU, in milliseconds, with the share of a 60 Hz frame.
    std::string Report() const;

    static Summary Summarise(const DurationHistogram& seconds);

private:
    DurationHistogram work_;
    DurationHistogram threadCpu_;
    DurationHistogram processCpu_;
};

}  // namespace engine
