/*
 * Checks that analytics events wait in a memory queue until a flush appends them to a file, one
 * JSON object per line. The fixture points the persistent data folder into a temporary directory,
 * where a test reads the file back or stops it from being written. A flush empties the queue
 * whether or not the write worked. The conversion of parameter values is tested on its own,
 * without a runtime.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace {

using engine::Analytics;
using engine::LogLevel;

// Each line is parsed by itself, so an object spread over two lines would throw and fail the test.
// A missing file gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AnalyticsTest : public stackfall_test::RuntimeFixture {
protected:
    // The "data" folder is only named here, not created, so the first flush has to make it.
    AnalyticsTest() { engine::Application::SetPersistentDataPath(dir.path() / "data"); }
    // Runs before the member `dir` is destroyed, so the application does not keep a path into a
    // removed folder.
    ~AnalyticsTest() override { engine::Application::ClearPersistentDataPathOverride(); }
    stackfall_test::TempDir dir;
};

TEST_F(AnalyticsTest, FlushAppendsQueuedEventsAsJsonLinesAndLeavesOutNoneValues) {
    Analytics::CustomEvent("StartGame", {{"Game.Ver", "0.1.0"}, {"User.Coins", 250}, {"Skip", nullptr}});
    // Moves on two frames, so the second event carries frame 2. The number is taken when the event
    // is queued, not when it is written.
    Step(2);
    Analytics::CustomEvent("Level Failed", {{"Match.Time", 12.3f}, {"Player.Dead", true}});
    EXPECT_EQ(Analytics::Get().queued().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(Analytics::FilePath()));  // nothing is written before a flush

    Analytics::Flush();
    EXPECT_TRUE(Analytics::Get().queued().empty());
    // Goes out in a flush of its own. Three lines in the end show that a later flush adds to the
    // file and does not replace it.
    Analytics::CustomEvent("Coin Shop Enter", {});
    Analytics::Flush();
    Analytics::Flush();  // an empty queue adds nothing

    std::vector<nlohmann::json> lines = ReadLines(dir.path() / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "StartGame");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::parse(R"({"Game.Ver":"0.1.0","User.Coins":250})"));
    EXPECT_EQ(lines[1]["event"], "Level Failed");
    EXPECT_EQ(lines[1]["frame"], 2);
    EXPECT_EQ(lines[1]["parameters"]["Match.Time"].get<double>(),
              12.3);  // written as 12.3, not 12.300000190…
    EXPECT_EQ(lines[1]["parameters"]["Player.Dead"], true);
    // An event without parameters still gets an empty object, so readers find the member on that
    // line too.
    EXPECT_EQ(lines[2]["parameters"], nlohmann::json::object());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnalyticsTest, AnUnwritableFolderLosesTheEventsWithOneWarning) {
    // A plain file takes the name of the folder, so no file can be created beneath it. The
    // temporary stream closes at the end of the statement.
    std::ofstream(dir.path() / "data") << "a file where the folder should be";
    for (int i = 0; i < 5; ++i) Analytics::CustomEvent("Level Start", {{"Level", i + 1}});
    EXPECT_FALSE(Analytics::Get().FlushQueue());
    // The five lost events share one warning that gives their number. They are dropped, not kept
    // for another try.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "5 event(s) lost"));
    EXPECT_TRUE(Analytics::Get().queued().empty());
    Step(1);  // the game goes on
}

TEST(AnalyticsValueTest, KindsAndTheirText) {
    struct Case {
        engine::AnalyticsValue value;
        std::string text;
    };
    const Case cases[] = {
        {{}, "none"},     {nullptr, "none"},       {static_cast<const char*>(nullptr), "none"},
        {"Skin", "Skin"}, {std::string("x"), "x"}, {7, "7"},
        {7u, "7"},        {0.5f, "0.5"},           {false, "false"}};
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
    // A null `const char*` becomes "none" in the table above, while an empty string keeps the text
    // alternative, number 4 of the variant.
    EXPECT_TRUE(engine::AnalyticsValue("").value().index() == 4);  // empty text is still text
    // The kind takes part in the comparison, so 1 and `true` stay different.
    EXPECT_NE(engine::AnalyticsValue(1), engine::AnalyticsValue(true));
}

}  // namespace
