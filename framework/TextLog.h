#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace OrvexGameUtils {

// An append-only text log file; each line can carry the time since the log was opened.
struct TextLog {
    using Clock = std::chrono::system_clock;

    // None until Init.
    std::optional<std::string> filePath;
    Clock::time_point startDate;

    // With autoPath the file lies inside the application's persistent data folder. Creates the folder,
    // then writes the opening banner; false when the file cannot be written.
    bool Init(const std::string& path, bool autoPath);
    // False when the log was never initialised or the file cannot be opened.
    bool Log(const std::string& msg, bool autoTime);

    static void EnsureDirectoryExists(const std::string& fullPath);
    // "SSSS.mmm": the seconds within the day (whole days are not counted), then the milliseconds.
    static std::string FormatElapsed(Clock::duration t);
    // "yyyy/MM/dd HH:mm:ss" in local time.
    static std::string FormatDate(Clock::time_point date);
};

}  // namespace OrvexGameUtils
