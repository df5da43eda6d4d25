/*
 * Appends lines to a text file that is opened and closed again for each one. Init settles the
 * path, creates the folder and records the start time, then writes the banner through Log, so its
 * result already tells whether the file is writable. Elapsed times are counted from that start.
 */
#include "framework/TextLog.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Application.h"

namespace OrvexGameUtils {

bool TextLog::Init(const std::string& path, bool autoPath) {
    std::string fullPath = path;
    if (autoPath) fullPath = (engine::Application::persistentDataPath() / path).string();
    EnsureDirectoryExists(fullPath);
    filePath = fullPath;
    // Must be set before the banner, since Log subtracts it to get the elapsed time.
    startDate = Clock::now();
    return Log("-------------\nLog start : " + FormatDate(startDate) + "\n--------------\n", true);
}

bool TextLog::Log(const std::string& msg, bool autoTime) {
    if (!filePath) return false;
    // Binary mode keeps the "\r\n" below exactly as written on every platform.
    std::ofstream file(*filePath, std::ios::out | std::ios::app | std::ios::binary);
    if (!file) return false;
    if (autoTime) file << FormatElapsed(Clock::now() - startDate) << " : ";
    file << msg << "\r\n";
    file.close();
    // Closing flushes the buffer, so a write that failed late is still reported.
    return !file.fail();
}

void TextLog::EnsureDirectoryExists(const std::string& fullPath) {
    const std::filesystem::path folder = std::filesystem::path(fullPath).parent_path();
    // A bare file name has no folder part, so there is nothing to create.
    if (folder.empty()) return;
    std::error_code error;
    // A failure shows up when the file is opened; there is nothing better to do with it here.
    if (!std::filesystem::exists(folder, error)) std::filesystem::create_directories(folder, error);
}

std::string TextLog::FormatElapsed(Clock::duration t) {
    using namespace std::chrono;
    const auto totalMilliseconds = duration_cast<milliseconds>(t).count();
    const long long milliPart = totalMilliseconds % 1000;
    // For 90061007 ms, 90061 seconds leave 3661 after a whole day, giving "3661.007".
    const long long secondsInDay = (totalMilliseconds / 1000) % 86400;
    char buffer[48];
    std::snprintf(buffer, sizeof(buffer), "%04lld.%03lld", secondsInDay, milliPart);
    return buffer;
}

std::string TextLog::FormatDate(Clock::time_point date) {
    const std::time_t seconds = Clock::to_time_t(date);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y/%m/%d %H:%M:%S", &local);
    return buffer;
}

}  // namespace OrvexGameUtils
