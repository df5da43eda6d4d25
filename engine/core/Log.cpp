/*
 * Expands numbered placeholders into text and delivers each message to stderr and to the
 * registered sinks. The typed front ends convert their arguments to strings, pass them through
 * Format and hand the result to Write. Console flag and sink list live in one function-local
 * state, created on first use. A LogCapture is a sink that registers itself on construction and
 * unregisters on destruction, so it holds just the messages written in between.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool console = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

// Reads the digits of a placeholder starting at format[i]; returns the index past '}' or npos.
size_t ParsePlaceholder(std::string_view format, size_t i, size_t& index) {
    size_t j = i + 1;
    index = 0;
    // At least one digit must follow the brace, so "{}" and "{x}" are rejected and Format copies
    // them as plain text. For "{12}" at i = 0, index becomes 12 and the result is 4.
    if (j >= format.size() || format[j] < '0' || format[j] > '9') return std::string_view::npos;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
        index = index * 10 + static_cast<size_t>(format[j] - '0');
        ++j;
    }
    if (j >= format.size() || format[j] != '}') return std::string_view::npos;
    return j + 1;
}

}  // namespace

std::string Log::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" yields "{0}" and not an
        // argument in braces.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        size_t index = 0;
        size_t end = c == '{' ? ParsePlaceholder(format, i, index) : std::string_view::npos;
        if (end != std::string_view::npos && index < args.size()) {
            // The argument goes straight to the output and is not scanned again, so braces inside
            // it stay literal.
            out += args[index];
            i = end;
        } else {
            // Only this one character is copied; the rest of a failed placeholder follows as
            // ordinary text, so "{2}" with one argument comes out unchanged.
            out += c;
            ++i;
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (state.console) {
        std::string_view text = message;
        while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        // The view need not end in a null byte, so the precision bounds what is printed.
        std::fprintf(stderr, "%s%.*s\n", LevelPrefix(level), static_cast<int>(text.size()), text.data());
    }
    // A sink may remove itself while it is told; walk a snapshot.
    std::vector<LogSink*> sinks = state.sinks;
    // Sinks get the message with its trailing newlines and without the level prefix. One added
    // during this loop hears only later messages.
    for (LogSink* sink : sinks) sink->Write(level, message);
}

void Log::AddSink(LogSink* sink) {
    // The pointer is not owned: a sink has to be removed before it dies.
    State().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
bool Log::consoleEnabled() {
    return State().console;
}

LogCapture::LogCapture() {
    Log::AddSink(this);
}
LogCapture::~LogCapture() {
    Log::RemoveSink(this);
}

void LogCapture::Write(LogLevel level, std::string_view message) {
    entries_.push_back({level, std::string(message)});
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

}  // namespace engine
