/*
 * Runs the content check on the repository's own data and on broken copies of it, comparing the
 * return code and the text written to two streams. Each test prepares a folder, calls Run and
 * searches the captured output. Faults are made by editing the JSON of a copy, so the repository's
 * files stay untouched.
 */
#include "app/CheckContentCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RepositoryContent.h"
#include "engine/services/JsonCodec.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = engine::Json;

using stackfall_app_test::RepositoryContent;

// The streams and the temporary folder belong to the fixture, and gtest builds a new fixture for
// each test, so no edit or output carries over.
class CheckContentCommandTest : public ::testing::Test {
protected:
    int Run(const fs::path& folder) {
        // Emptied first, so that Reports sees the text of the latest run alone.
        out.str("");
        err.str("");
        return CheckContentCommand(out, err).Run(folder);
    }

    // A copy of the repository's data in a content folder of its own.
    fs::path CopyContent() {
        const fs::path folder = dir.path() / "content";
        fs::create_directories(folder);
        fs::copy(RepositoryContent() / "data", folder / "data", fs::copy_options::recursive);
        return folder;
    }

    static fs::path Scene(const fs::path& folder, const std::string& name) {
        return folder / "data" / "scenes" / (name + ".json");
    }
    static Json Read(const fs::path& file) {
        std::ifstream in(file);
        return Json::parse(in);
    }
    static void Write(const fs::path& file, const Json& j) { std::ofstream(file) << j.dump(2); }

    bool Reports(const std::string& text) const { return out.str().find(text) != std::string::npos; }

    stackfall_test::TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
};

// Sound content returns 0, lists its level and bridge counts on out and leaves err empty.
TEST_F(CheckContentCommandTest, TheRepositorysContentIsSoundAndEachBridgesCountsAreSummed) {
    EXPECT_EQ(Run(RepositoryContent()), 0) << out.str();
    EXPECT_TRUE(Reports("is sound (15 levels)")) << out.str();
    // Level 1: four racers, 32 points on the starting floor at difficulty 1 give 8 x 1.2, so 9 steps.
    EXPECT_TRUE(Reports("Level01 (4 racers, difficulty 1): Bridge-Start-1 22->9 Bridge-Start-2 22->9")) << out.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
}

// Each fault goes into a different level, so one that stopped the check early would leave later
// expected lines missing.
TEST_F(CheckContentCommandTest, OneRunReportsEveryFaultOfACopy) {
    const fs::path folder = CopyContent();
    // Opening the stream truncates the file, so only this unfinished fragment remains.
    std::ofstream(Scene(folder, "Level01")) << "{ \"floors\": [ ";  // not JSON
    Json j = Read(Scene(folder, "Level02"));
    j["floors"][1]["tier"] = "one";  // a wrong type
    Write(Scene(folder, "Level02"), j);
    j = Read(Scene(folder, "Level03"));
    j["floors"][0]["bridges"][0]["colour"] = "red";  // an unknown member
    Write(Scene(folder, "Level03"), j);
    // The finding is expected under level_04.json, the file that names the scene, since the layout
    // itself is gone.
    fs::remove(Scene(folder, "Level04"));  // a missing layout
    j = Read(Scene(folder, "Level05"));
    // Five racers at 6 points each need 30, and two rows leave 18.
    j["floors"][0]["brickGrids"][0]["rows"] = 2;  // 18 points for 5 racers
    Write(Scene(folder, "Level05"), j);
    j = Read(Scene(folder, "Level06"));
    j["floors"][0]["bridges"][1]["rise"] = 1.0;  // ends 2 below its floor
    Write(Scene(folder, "Level06"), j);
    j = Read(Scene(folder, "Level07"));
    j["floors"][3]["zones"][0]["position"] = Json::array({30, 0, 0});  // the finish, off the top floor
    Write(Scene(folder, "Level07"), j);
    j = Read(Scene(folder, "Level08"));
    // A bridge must lead to a lower tier number than its own floor's; 3 is not below the second
    // floor's 2.
    j["floors"][2]["tier"] = 3;  // the second floor's bridges lead to the same tier
    Write(Scene(folder, "Level08"), j);

    EXPECT_EQ(Run(folder), 1);
    const std::string scenes = (folder / "data" / "scenes").string() + "/";
    const std::string expected[] = {
        scenes + "Level01.json: not valid JSON",
        scenes + "Level02.json: floors[1].tier: must be a whole number",
        scenes + "Level03.json: floors[0].bridges[0].colour: is not a member this format knows",
        "level_04.json: sceneName: no layout for \"Level04\"",
        scenes + "Level05.json: floors[0]: has 18 brick spawn points; a floor a bridge leaves needs 6 per racer, 30",
        scenes + "Level06.json: floors[0].bridges[1]: ends at (0.0, 1.0, 19.0) in mid-air, not on floor \"Second\"",
        scenes + "Level07.json: finish: no complete path reaches it from racer spawn point 0",
        scenes + "Level08.json: floors[1].bridges[0].target: \"Third\" is on tier 3, not below its own floor's tier 2",
    };
    // Checked one by one, so a failure names the missing line and prints the whole output.
    for (const std::string& text : expected) EXPECT_TRUE(Reports(text)) << "missing: " << text << "\n" << out.str();
    // Level09 was not edited, so a mention of its file would be a false alarm.
    EXPECT_FALSE(Reports("Level09.json")) << out.str();
    // The closing summary goes to err, the single findings to out.
    EXPECT_NE(err.str().find("problems in"), std::string::npos);
}

TEST_F(CheckContentCommandTest, AFolderWithoutADatabaseFails) {
    // Nothing was copied into the temporary folder, so the database is the first thing that cannot
    // be opened.
    EXPECT_EQ(Run(dir.path()), 1);
    EXPECT_TRUE(Reports("database.json: cannot open the file")) << out.str();
}

}  // namespace
