/*
 * Runs ContentCheck over whole content folders: the repository's own, and copies with faults put
 * in. A copy is made in the fixture's temporary folder, Change rewrites single scene files in it,
 * and one Run fills problems and summary, which Reports and the tests then search. The edits must
 * come before Run. Messages name a floor by its index in the file, while many edits find it by
 * name, so the two have to agree.
 */
#include "content/level/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "engine/services/JsonCodec.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = engine::Json;

// gtest builds a new fixture for each test, so every test has its own folder and starts with empty
// lists.
class LevelItemContentCheckTest : public ::testing::Test {
protected:
    // Copies the data folder whole, since Run covers all levels and not only the edited ones. The
    // repository's files stay as they are.
    fs::path CopyContent() {
        const fs::path folder = dir.path() / "content";
        fs::create_directories(folder);
        fs::copy(level_test::ContentFolder() / "data", folder / "data", fs::copy_options::recursive);
        return folder;
    }
    // Level numbers have two digits in file names: 9 gives Level09.json and 12 gives Level12.json.
    static fs::path Scene(const fs::path& folder, int level) {
        const std::string name = (level < 10 ? "Level0" : "Level") + std::to_string(level);
        return folder / "data" / "scenes" / (name + ".json");
    }
    // Changes one layout of the copy.
    template <class Edit>
    static void Change(const fs::path& folder, int level, Edit edit) {
        const fs::path file = Scene(folder, level);
        Json j;
        {
            // The inner block closes the input before the same file is opened again for writing,
            // which empties it.
            std::ifstream in(file);
            j = Json::parse(in);
        }
        edit(j);
        std::ofstream(file) << j.dump(2);
    }
    // Returns a reference into j, so an edit through it changes the document that Change writes
    // back. A wrong name throws and ends the test instead of adding a floor.
    static Json& FloorNamed(Json& j, const std::string& name) {
        for (Json& floor : j["floors"]) {
            if (floor["name"] == name) return floor;
        }
        throw std::runtime_error("no floor " + name);
    }
    // Gives the index that messages use, such as 2 for floors[2], or -1 when no floor has the
    // name.
    static int FloorIndex(const Json& j, const std::string& name) {
        for (size_t i = 0; i < j["floors"].size(); ++i) {
            if (j["floors"][i]["name"] == name) return static_cast<int>(i);
        }
        return -1;
    }
    // A part of a message is enough, so a test can leave out the advice at its end.
    bool Reports(const std::string& text) const {
        for (const std::string& p : problems) {
            if (p.find(text) != std::string::npos) return true;
        }
        return false;
    }

    stackfall_test::TempDir dir;
    std::vector<std::string> problems;
    std::vector<std::string> summary;
};

TEST_F(LevelItemContentCheckTest, TheRepositoryPassesAndItsItemsGrowFromMapToMap) {
    // The guard keeps problems[0] from being read if Run fails without naming a problem.
    ASSERT_TRUE(Stackfall::ContentCheck(level_test::ContentFolder()).Run(problems, summary))
        << (problems.empty() ? "" : problems[0]);
    ASSERT_EQ(summary.size(), 15u);
    // summary[n] belongs to level n + 1, so index 5 is level 6 and index 11 is level 12. The five
    // tokens there are 1 + 2 + 1 + 1.
    EXPECT_NE(summary[0].find("0 bombs, 0 slow-downs, 0 tokens"), std::string::npos) << summary[0];
    EXPECT_NE(summary[5].find("1 water, 0 fire"), std::string::npos) << summary[5];
    EXPECT_NE(summary[11].find("3 bombs, 2 slow-downs, 5 tokens (power 1, speed 2, magnet 1, lock 1), 1 water, 2 fire"),
              std::string::npos)
        << summary[11];
    // Trampolines from level 4, slides from level 7, and both on every level of the third map.
    EXPECT_NE(summary[2].find("0 trampolines, 0 slides"), std::string::npos) << summary[2];
    EXPECT_NE(summary[3].find("1 trampoline, 0 slides"), std::string::npos) << summary[3];
    for (int level = 7; level <= 15; ++level)
        EXPECT_NE(summary[level - 1].find("1 trampoline, 1 slide"), std::string::npos) << summary[level - 1];
}

// A trampoline throws a racer over the water onto an island of bricks with its own way on, not somewhere
// it could have walked to.
TEST_F(LevelItemContentCheckTest, EveryTrampolineLandsOnAnIslandWithBricksAndABridgeOn) {
    for (int level = 4; level <= 15; ++level) {
        std::ifstream in(Scene(level_test::ContentFolder(), level));
        Json j = Json::parse(in);
        int trampolines = 0;
        for (const Json& floor : j["floors"]) {
            // A floor without the list counts as having none, thanks to the empty default.
            for (const Json& t : floor.value("trampolines", Json::array())) {
                ++trampolines;
                EXPECT_NE(t["targetFloor"], floor["name"]) << "level " << level;
                const Json& island = FloorNamed(j, t["targetFloor"].get<std::string>());
                EXPECT_FALSE(island.value("brickGrids", Json::array()).empty()) << "level " << level;
                EXPECT_FALSE(island.value("bridges", Json::array()).empty()) << "level " << level;
            }
        }
        // Without this, a level that lost its trampolines would pass, as the loops above would
        // have nothing to check.
        EXPECT_GE(trampolines, 1) << "level " << level;
    }
}

// One run over a faulty copy names file, item and field of each fault; the levels still build and the
// rest of each is checked.
TEST_F(LevelItemContentCheckTest, OneRunReportsEachItemFaultOfACopy) {
    const fs::path folder = CopyContent();
    Change(folder, 3, [](Json& j) { FloorNamed(j, "Second")["obstacles"][0]["kind"] = "mine"; });
    Change(folder, 4, [](Json& j) { FloorNamed(j, "Second")["pickables"][0]["fields"]["powerUpType"] = 5; });
    Change(folder, 6, [](Json& j) { FloorNamed(j, "Second")["zones"][0]["fields"]["killMethod"] = 3; });
    // Place 2 now repeats number 0 and is dropped, which leaves two places; so this one edit gives
    // two messages.
    Change(folder, 7, [](Json& j) { j["podium"]["places"][2]["placeNum"] = 0; });
    int top8 = -1;
    Change(folder, 8, [&](Json& j) {
        top8 = FloorIndex(j, "Top");
        // Doubles the zone at index 0. The copy lands at index 1, and that is the one reported.
        // The floor's index is looked up for the message rather than written down here.
        FloorNamed(j, "Top")["zones"].push_back(FloorNamed(j, "Top")["zones"][0]);
    });
    Change(folder, 9, [](Json& j) { j["floors"][0]["spawnPoints"][1]["position"] = j["floors"][0]["spawnPoints"][0]["position"]; });
    Change(folder, 10, [](Json& j) {
        Json& second = FloorNamed(j, "Second");
        // A zone's position is x, y, z but a wandering point's is x, z, so y is left out.
        const Json& pond = second["zones"][0]["position"];
        second["wanderingPoints"][0]["position"] = Json::array({pond[0], pond[2]});
    });
    Change(folder, 11, [](Json& j) { j.erase("podium"); });
    // These are the zones of the level itself, not those of a floor; the Fall zone is among them.
    Change(folder, 12, [](Json& j) { j.erase("zones"); });
    int top13 = -1;
    Change(folder, 13, [&](Json& j) {
        top13 = FloorIndex(j, "Top");
        FloorNamed(j, "Top")["zones"] = Json::array();
    });

    EXPECT_FALSE(Stackfall::ContentCheck(folder).Run(problems, summary));
    const std::string scenes = (folder / "data" / "scenes").string() + "/";
    EXPECT_TRUE(Reports(scenes + "Level03.json: floors[1].obstacles[0].kind: \"mine\" is not a kind this game knows"));
    EXPECT_TRUE(Reports(scenes + "Level04.json: floors[1].pickables[0].fields.powerUpType: must be 0 to 3"));
    EXPECT_TRUE(Reports(scenes + "Level06.json: floors[1].zones[0].fields.killMethod: must be 1 (Drowning), 2 (Fall), "
                                 "4 (RingOut) or 8 (Burned)"));
    EXPECT_TRUE(Reports(scenes + "Level07.json: podium.places[2].placeNum: 0 is used by another place"));
    EXPECT_TRUE(Reports(scenes + "Level07.json: podium.places: has 2 sound places; a podium needs at least 3"));
    EXPECT_TRUE(Reports(scenes + "Level08.json: floors[" + std::to_string(top8) +
                        "].zones[1]: the final floor \"Top\" has a finish zone already"));
    EXPECT_TRUE(Reports(scenes + "Level09.json: floors[0].spawnPoints[1].position: lies 0.00 from another racer spawn point"));
    EXPECT_TRUE(Reports(scenes + "Level10.json: floors[1].wanderingPoints[0].position: lies inside the death zone "
                                 "floors[1].zones[0]"));
    EXPECT_TRUE(Reports(scenes + "Level11.json: podium: is missing"));
    EXPECT_TRUE(Reports(scenes + "Level12.json: zones: no Fall death zone"));
    EXPECT_TRUE(Reports(scenes + "Level13.json: floors[" + std::to_string(top13) +
                        "].zones: the final floor has no finish zone; it needs one"));
    // The faulty items were left out, not the levels: every level was still built and summed up.
    EXPECT_EQ(summary.size(), 15u);
    for (const std::string& p : problems) {
        EXPECT_EQ(p.find("the scene holds no level"), std::string::npos) << p;
    }
}

// A trampoline throws a racer onto its target and a slide lets it go at its course's end: landing off the
// floor's walkable top, or in water, is reported and the transporter left out, while the shipped levels'
// all land on walkable ground.
TEST_F(LevelItemContentCheckTest, ATransporterEndsOnWalkableGroundOrIsReported) {
    const fs::path folder = CopyContent();
    Change(folder, 4, [](Json& j) { FloorNamed(j, "Second")["trampolines"][0]["target"] = Json::array({0, 30}); });
    Change(folder, 6, [](Json& j) {
        Json& second = FloorNamed(j, "Second");
        const Json& pond = second["zones"][0]["position"];
        // The jump is turned back onto its own floor so that its target can be the pond's
        // position, which is given relative to that floor.
        second["trampolines"][0]["targetFloor"] = "Second";
        second["trampolines"][0]["target"] = Json::array({pond[0], pond[2]});
    });
    // Moves the z of the course's fourth point far back, so the end misses the floor it should
    // reach.
    Change(folder, 9, [](Json& j) { FloorNamed(j, "Second")["slides"][0]["points"][3][2] = -60; });
    // Along the floor's edge, over the fire pit beside it.
    Change(folder, 12, [](Json& j) {
        Json& tramp = FloorNamed(j, "Second")["trampolines"][0];
        tramp["targetFloor"] = "Second";
        // Keeps the trampoline's own x and sets only z, so the landing itself passes and the path
        // to it is at fault.
        tramp["target"] = Json::array({tramp["position"][0], 4.0});
    });
    EXPECT_FALSE(Stackfall::ContentCheck(folder).Run(problems, summary));
    const std::string scenes = (folder / "data" / "scenes").string() + "/";
    EXPECT_TRUE(Reports(scenes + "Level09.json: floors[1].slides[0].points: the course ends off the walkable top of \"Start\""));
    EXPECT_TRUE(Reports(scenes + "Level04.json: floors[1].trampolines[0].target: lies off the walkable top of \"Island\""));
    EXPECT_TRUE(Reports(scenes + "Level06.json: floors[1].trampolines[0].target: lies inside the death zone floors[1].zones[0]"));
    EXPECT_TRUE(Reports(scenes + "Level12.json: floors[1].trampolines[0].target: the jump crosses the death zone floors[1].zones[1]"));
    // The transporter is dropped but its level is still built, so the count stays.
    EXPECT_EQ(summary.size(), 15u);
}

}  // namespace
