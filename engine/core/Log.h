#pragma once

#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

template <class T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

// Turns one placeholder argument into text: numbers in their shortest round-trip form.
template <class T>
std::string ToLogString(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buf[64];
        auto result = std::to_chars(buf, buf + sizeof(buf), value);
        return std::string(buf, result.ptr);
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (HasToString<T>) {
        return value.ToString();
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

// The engine's log: numbered placeholders ("{0}"), three levels, any number of sinks.
class Log {
public:
    template <class... Args>
    static void Info(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Format(format, {ToLogString(args)...}));
    }
    template <class... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Format(format, {ToLogString(args)...}));
    }
    template <class... Args>
    static void Error(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, {ToLogString(args)...}));
    }

    // "{n}" becomes args[n]; "{{" and "}}" are literal braces; an index without an argument stays as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);
    template <class... Args>
    static std::string FormatArgs(std::string_view format, const Args&... args) {
        return Format(format, {ToLogString(args)...});
    }

    static void Write(LogLevel level, std::string_view message);
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // The console sink writes to stderr; tools that print their own output turn it off.
    static void SetConsoleEnabled(bool enabled);
    static bool consoleEnabled();
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Records every message while it lives; tests read what was logged.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override;
    const std::vector<LogEntry>& entries() const { return entries_; }
    int Count(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

}  // namespace engine
