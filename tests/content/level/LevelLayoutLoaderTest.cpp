#include "content/level/LevelLayoutLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/JsonCodec.h"

namespace {

using Stackfall::LevelLayout;
using Stackfall::LevelLayoutLoader;
using Json = engine::Json;

// Two floors and one straight bridge between them: the smallest sound layout.
Json SoundLayout() {
    return Json::parse(R"({
      "floors": [
        {"name": "Start", "tier": 1, "position": [0, 0, 0], "size": [12, 1, 12],
         "brickGrids": [{"columns": 6, "rows": 4}],
         "spawnPoints": [{"playerId": 0, "position": [0, -4]}],
         "bridges": [{"name": "A", "target": "Top", "steps": 20, "start": [0, 6], "length": 10, "rise": 2}]},
        {"name": "Top", "tier": 0, "position": [0, 2, 21], "size": [10, 1, 10]}
      ],
      "finish": {"floor": "Top", "position": [0, 2]}
    })");
}

struct Loaded {
    bool parsed = false;
    LevelLayout layout;
    std::vector<std::string> errors;
};

Loaded Load(const Json& j) {
    Loaded out;
    out.parsed = LevelLayoutLoader::LoadText(j.dump(), "Level99.json", out.layout, out.errors);
    return out;
}

TEST(LevelLayoutLoaderTest, ASoundLayoutReadsWithoutProblems) {
    Loaded l = Load(SoundLayout());
    ASSERT_TRUE(l.parsed);
    EXPECT_TRUE(l.errors.empty()) << l.errors.front();
    ASSERT_EQ(l.layout.floors.size(), 2u);
    EXPECT_EQ(l.layout.floors[0].BrickPositions().size(), 24u);
    ASSERT_EQ(l.layout.floors[0].bridges.size(), 1u);
    EXPECT_EQ(l.layout.floors[0].bridges[0].steps, 20);
    EXPECT_FALSE(l.layout.floors[0].bridges[0].tilt.has_value());
    EXPECT_EQ(l.layout.startingFloor, "Start");
    ASSERT_TRUE(l.layout.finish.has_value());
}

// Each fault names file and field, and leaves out only the faulty item.
struct Fault {
    const char* name;
    const char* pointer;  // JSON pointer of the value to set
    const char* value;    // JSON text
    const char* message;
    size_t floorsLeft;
    size_t bridgesLeft;  // on the first floor left
};

class LevelLayoutFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(LevelLayoutFaultTest, IsReportedAndItsItemSkipped) {
    const Fault& f = GetParam();
    Json j = SoundLayout();
    j[Json::json_pointer(f.pointer)] = Json::parse(f.value);
    Loaded l = Load(j);
    ASSERT_TRUE(l.parsed);
    bool found = false;
    for (const std::string& e : l.errors) found = found || e == f.message;
    EXPECT_TRUE(found) << "missing \"" << f.message << "\"; first error: " << (l.errors.empty() ? "" : l.errors[0]);
    EXPECT_EQ(l.layout.floors.size(), f.floorsLeft);
    if (!l.layout.floors.empty()) {
        EXPECT_EQ(l.layout.floors[0].bridges.size(), f.bridgesLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, LevelLayoutFaultTest,
    ::testing::Values(
        Fault{"StepsAbove", "/floors/0/bridges/0/steps", "101", "Level99.json: floors[0].bridges[0].steps: must be 2 to 100", 2, 0},
        Fault{"StepsBelow", "/floors/0/bridges/0/steps", "1", "Level99.json: floors[0].bridges[0].steps: must be 2 to 100", 2, 0},
        Fault{"StepsNotWhole", "/floors/0/bridges/0/steps", "20.5", "Level99.json: floors[0].bridges[0].steps: must be a whole number", 2, 0},
        Fault{"WidthZero", "/floors/0/bridges/0/width", "0", "Level99.json: floors[0].bridges[0].width: must be greater than 0", 2, 0},
        Fault{"FloorSize", "/floors/1/size", "[10, 0, 10]", "Level99.json: floors[1].size: every side must be greater than 0", 1, 0},
        Fault{"PathPoints", "/floors/0/bridges/0", R"({"name": "A", "target": "Top", "steps": 20, "start": [0, 6], "controlPoints": [[0,0,0],[0,1,3],[0,2,6],[0,2,8],[0,2,10]]})",
              "Level99.json: floors[0].bridges[0].controlPoints: must hold 3n + 1 points (4, 7, 10 ...)", 2, 0},
        Fault{"FarCoordinate", "/floors/1/position", "[0, 2, 10001]", "Level99.json: floors[1].position: coordinates must be finite and within -10000 to 10000", 1, 0},
        Fault{"MissingTarget", "/floors/0/bridges/0/target", R"("Nowhere")", "Level99.json: floors[0].bridges[0].target: no floor is called \"Nowhere\"", 2, 0},
        Fault{"DuplicateFloor", "/floors/1/name", R"("Start")", "Level99.json: floors[1].name: \"Start\" names another floor too", 1, 0},
        Fault{"UnknownMember", "/floors/0/colour", "[1, 0, 0]", "Level99.json: floors[0].colour: is not a member this format knows", 1, 0},
        Fault{"WrongType", "/floors/0/tier", R"("two")", "Level99.json: floors[0].tier: must be a whole number", 1, 0},
        Fault{"NoSuchKind", "/floors/0/obstacles", R"([{"kind": "bomb", "position": [0, 0, 0]}])",
              "Level99.json: floors[0].obstacles[0].kind: \"bomb\" is not a kind this game knows", 2, 1},
        Fault{"CameraDistances", "/camera", R"({"distanceMin": 20, "distanceMax": 10})", "Level99.json: camera.distanceMin: must not be greater than distanceMax", 2, 1},
        Fault{"CameraFov", "/camera", R"({"fovMin": 80, "fovMax": 60})", "Level99.json: camera.fovMin: must not be greater than fovMax", 2, 1},
        Fault{"CameraSmoothing", "/camera", R"({"rotationSmoothingTime": -0.1})", "Level99.json: camera.rotationSmoothingTime: must be 0 to 60", 2, 1},
        Fault{"Scenery", "/ground", R"({"scenery": "trees"})", "Level99.json: ground.scenery: must be \"islands\", \"rocks\" or \"clouds\"", 2, 1},
        Fault{"FinishFloor", "/finish/floor", R"("Roof")", "Level99.json: finish.floor: no floor is called \"Roof\"", 2, 1}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST(LevelLayoutLoaderTest, NotJsonOrNotAnObjectLeavesAnEmptyLayout) {
    for (const char* text : {"{ \"floors\": [", "[1, 2]"}) {
        LevelLayout layout;
        layout.floors.resize(3);
        std::vector<std::string> errors;
        EXPECT_FALSE(LevelLayoutLoader::LoadText(text, "Bad.json", layout, errors));
        EXPECT_TRUE(layout.floors.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Bad.json: ", 0), 0u) << errors[0];
    }
}

TEST(LevelLayoutLoaderTest, AMissingFileIsOneProblem) {
    LevelLayout layout;
    std::vector<std::string> errors;
    EXPECT_FALSE(LevelLayoutLoader::Load("/nonexistent/Level00.json", layout, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "/nonexistent/Level00.json: cannot open the file");
}

}  // namespace
