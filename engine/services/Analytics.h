#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/services/AnalyticsValue.h"

namespace engine {

// The analytics sink: custom events wait in a queue until Flush appends them, one JSON object a line, to
// analytics.jsonl in the application's data folder. A folder that cannot be written loses the flushed
// events with one warning; the game goes on.
class Analytics : public RuntimeSystem {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    using Parameters = std::map<std::string, AnalyticsValue>;

    struct QueuedEvent {
        std::string name;
        Parameters parameters;  // values that are none are left out
        uint64_t frame = 0;
        double realtime = 0.0;
    };

    // The current runtime's sink, created on first use.
    static Analytics& Get();
    static void CustomEvent(const std::string& name, const Parameters& parameters) {
        Get().Queue(name, parameters);
    }
    static void Flush() { Get().FlushQueue(); }

    void Queue(const std::string& name, const Parameters& parameters);
    // True when the queue reached the file (also when there was nothing to write).
    bool FlushQueue();
    const std::vector<QueuedEvent>& queued() const { return queue_; }
    int flushCount() const { return flushCount_; }
    static std::filesystem::path FilePath();
    // One event as the line it is written as (without the newline).
    static std::string ToJsonLine(const QueuedEvent& event);

private:
    std::vector<QueuedEvent> queue_;
    int flushCount_ = 0;
};

}  // namespace engine
