/*
 * Collects analytics events in memory and appends them to a file as one JSON object per line.
 * Queue stamps and stores an event; FlushQueue turns the whole queue into text, empties it and
 * writes it in one go. Events not yet flushed exist only in memory.
 */
#include "engine/services/Analytics.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A float written as its shortest decimal form (0.1f as 0.1, not 0.100000001490116).
double ShortestDouble(float f) {
    char buf[32];
    // The shortest digits that identify the float are read back as a double; widening the float
    // directly would carry its rounding error into the output.
    auto result = std::to_chars(buf, buf + sizeof(buf), f);
    double d = 0.0;
    std::from_chars(buf, result.ptr, d);
    return d;
}

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    struct Converter {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(bool b) const { return b; }
        nlohmann::ordered_json operator()(int64_t i) const { return i; }
        nlohmann::ordered_json operator()(float f) const { return ShortestDouble(f); }
        nlohmann::ordered_json operator()(const std::string& s) const { return s; }
    };
    return std::visit(Converter{}, value.value());
}

}  // namespace

Analytics& Analytics::Get() {
    return Runtime::Current().GetOrAddSystem<Analytics>();
}

void Analytics::Queue(const std::string& name, const Parameters& parameters) {
    // Frame and time are those of queuing, not of the later flush.
    QueuedEvent event{name, {}, Time::frameCount(), static_cast<double>(Time::realtimeSinceStartup())};
    for (const auto& [key, value] : parameters) {
        // Parameters without a value are left out, not written as null.
        if (!value.isNone()) event.parameters.emplace(key, value);
    }
    queue_.push_back(std::move(event));
}

std::filesystem::path Analytics::FilePath() {
    return Application::persistentDataPath() / FILE_NAME;
}

// Keys keep the order they are added in. Line breaks inside strings are escaped, so an event
// cannot spill onto a second line.
std::string Analytics::ToJsonLine(const QueuedEvent& event) {
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["frame"] = event.frame;
    line["realtime"] = event.realtime;
    // Made an object explicitly, so an event without parameters writes {} and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.parameters) params[key] = ToJson(value);
    line["parameters"] = std::move(params);
    // Text from the game may hold anything; broken UTF-8 is replaced rather than losing the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool Analytics::FlushQueue() {
    // Counts calls, including those with an empty queue.
    ++flushCount_;
    if (queue_.empty()) return true;
    std::string text;
    for (const QueuedEvent& event : queue_) text += ToJsonLine(event) + "\n";
    const size_t count = queue_.size();
    // Emptied before the write, so a failed flush drops its events and does not retry them; the
    // count is kept for the warning.
    queue_.clear();

    const std::filesystem::path path = FilePath();
    std::error_code ec;
    // The error code keeps this from throwing; a missing directory shows up as a failed open
    // below.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) {
        out << text;
        out.flush();
    }
    // Checked after the flush, so it covers both a failed open and a failed write.
    if (!out) {
        Log::Warning("Analytics: could not write {0}; {1} event(s) lost\n", path.string(), count);
        return false;
    }
    return true;
}

}  // namespace engine
