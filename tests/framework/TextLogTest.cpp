/*
 * Writes real log files into a temporary folder and compares their contents. Init must come before
 * Log: it resolves the path, creates folders and writes a banner, and each test that checks
 * contents reads the whole file back afterwards.
 */
#include "framework/TextLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "support/TempDir.h"

namespace OrvexGameUtils {
namespace {

using namespace std::chrono_literals;

// Binary mode keeps the \r\n line ends as they are on disk, which the comparisons below depend on.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TextLogTest : public ::testing::Test {
protected:
    TextLogTest() { engine::Application::SetPersistentDataPath(dir.path()); }
    ~TextLogTest() override { engine::Application::ClearPersistentDataPathOverride(); }

    stackfall_test::TempDir dir;
};

TEST_F(TextLogTest, ElapsedTimeFormat) {
    struct Case {
        std::chrono::system_clock::duration t;
        const char* expected;
    };
    // Seconds are padded to four digits and milliseconds to three. Four is a minimum width: 3 h 2
    // min 1 s is 10800 + 120 + 1 = 10921 seconds and keeps all five digits.
    const Case cases[] = {{75250ms, "0075.250"},
                          {0ms, "0000.000"},
                          {9999ms, "0009.999"},
                          {3h + 2min + 1s, "10921.000"},
                          // Whole days are not counted.
                          {24h + 5s + 7ms, "0005.007"}};
    for (const Case& c : cases) EXPECT_EQ(TextLog::FormatElapsed(c.t), c.expected);
}

TEST_F(TextLogTest, UninitialisedLogRefusesAndTouchesNoFile) {
    TextLog log;
    EXPECT_FALSE(log.Log("hello", true));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(TextLogTest, InitCreatesTheFolderAndWritesTheBanner) {
    TextLog log;
    // A relative path is placed under the persistent data path, and both missing folder levels are
    // created.
    ASSERT_TRUE(log.Init("logs/deep/run.txt", true));
    const std::filesystem::path file = dir.path() / "logs/deep/run.txt";
    EXPECT_EQ(*log.filePath, file.string());
    ASSERT_TRUE(log.Log("plain", false));

    const std::string text = ReadAll(file);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("0000.", 0), 0u) << text;
    EXPECT_NE(text.find(" : -------------\nLog start : " + TextLog::FormatDate(log.startDate) +
                        "\n--------------\n\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.size() - 7), "plain\r\n");
}

TEST_F(TextLogTest, TimedLinesCountFromTheStart) {
    TextLog log;
    ASSERT_TRUE(log.Init((dir.path() / "a.txt").string(), false));
    // Moving the start back makes the next line read about 75 seconds without waiting. Only
    // "0075." is searched for, since the milliseconds depend on how fast the test runs.
    log.startDate -= 75250ms;
    ASSERT_TRUE(log.Log("message", true));
    const std::string text = ReadAll(dir.path() / "a.txt");
    const size_t line = text.rfind("0075.");
    ASSERT_NE(line, std::string::npos) << text;
    // The time stamp is eight characters long, as in "0075.250", so the rest of the line starts at
    // offset 8.
    EXPECT_EQ(text.substr(line + 8), " : message\r\n");
}

TEST_F(TextLogTest, UnwritablePathFails) {
    // A regular file stands where a folder is needed, so the log's folder cannot be created. The
    // temporary stream closes at the end of the statement.
    std::ofstream(dir.path() / "blocker") << "x";
    TextLog log;
    EXPECT_FALSE(log.Init((dir.path() / "blocker/log.txt").string(), false));
}

}  // namespace
}  // namespace OrvexGameUtils
