/*
 * Feeds level layouts to LevelLayoutLoader and checks what it keeps and what it reports. The tests
 * of items start from SoundLayout, change a value and pass the result through Load; LoadWithFault
 * does this for the two tables of faults and looks for the exact message. A faulty item costs that
 * item, and a floor that is dropped takes the bridges leading to it along. Text that is no JSON
 * object, or a missing file, makes the load return false. The coordinates in SoundLayout and in
 * the tables belong together, so a change to one shifts the expected results of the other.
 */
#include "content/level/LevelLayoutLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/JsonCodec.h"

namespace {

using Stackfall::LevelLayout;
using Stackfall::LevelLayoutLoader;
using Json = engine::Json;

// Two floors and one straight bridge between them, with one item of each list, a pond, the finish, the
// drop under the level and a podium: the smallest sound layout.
Json SoundLayout() {
    // The numbers fit together. Start is 12 deep around the origin, so its edge lies at z 6, where
    // the bridge begins; 10 further and 2 up it meets Top, which is 10 deep around z 21 and so
    // starts at z 16, at height 2. The pond is 1.5 by 2 around (5, -3), covering x 4.25 to 5.75
    // and z -4 to -2, clear of the other items. The slide's points count from its position: z ends
    // at -4 + 25 = 21, the middle of Top, and x at -4 + 2 = -2.
    return Json::parse(R"({
      "level": {"endJumpDuration": 1.5, "podiumCamTweenTime": 3, "brickTemplate": "Level/Brick"},
      "floors": [
        {"name": "Start", "tier": 1, "position": [0, 0, 0], "size": [12, 1, 12],
         "brickGrids": [{"columns": 6, "rows": 4}],
         "spawnPoints": [{"playerId": 0, "position": [0, -4]}, {"playerId": 1, "position": [2, -4]}],
         "wanderingPoints": [{"position": [-4, -4], "canRespawnHere": true}],
         "obstacles": [{"kind": "bomb", "position": [3, 0, 2]}],
         "trampolines": [{"position": [-4, 0, 3], "targetFloor": "Top", "target": [0, -2], "jumpSpeed": 15}],
         "slides": [{"position": [-4, 0, -4], "targetFloor": "Top", "drivers": 2,
                     "points": [[0, 0, 0], [-4, 1, 8], [-2, 2, 20], [2, 2, 25]]}],
         "pickables": [{"kind": "powerUp", "position": [-3, 0, 2], "fields": {"powerUpType": 1, "localPlayerOnly": false}}],
         "zones": [{"kind": "death", "position": [5, 0, -3], "fields": {"size": [1.5, 1, 2], "killMethod": 1}}],
         "bridges": [{"name": "A", "target": "Top", "steps": 20, "start": [0, 6], "length": 10, "rise": 2}]},
        {"name": "Top", "tier": 0, "position": [0, 2, 21], "size": [10, 1, 10],
         "zones": [{"kind": "finish", "position": [0, 0, 2]}]}
      ],
      "zones": [{"kind": "death", "position": [0, -10, 0], "fields": {"size": [100, 3, 100], "killMethod": 2, "splash": false}}],
      "podium": {"position": [9, 2, 21], "heading": -90,
                 "places": [{"placeNum": 0, "position": [0, 1.2, 0]}, {"placeNum": 1, "position": [1.6, 0.8, 0]},
                            {"placeNum": 2, "position": [-1.6, 0.5, 0]}]}
    })");
}

// What one load gave back, so that a test can look at the return value, the layout and the
// messages together.
struct Loaded {
    // Stays true when items were faulty and left out; the tests of faults demand it.
    bool parsed = false;
    LevelLayout layout;
    std::vector<std::string> errors;
};

// Writes the document out as text so that it goes through the loader's own parsing. No file is
// read: "Level99.json" is a label that opens each message.
Loaded Load(const Json& j) {
    Loaded out;
    out.parsed = LevelLayoutLoader::LoadText(j.dump(), "Level99.json", out.layout, out.errors);
    return out;
}

TEST(LevelLayoutLoaderTest, ASoundLayoutReadsWithoutProblems) {
    Loaded l = Load(SoundLayout());
    ASSERT_TRUE(l.parsed);
    // The message is built only if the check fails, and then the list has an entry, so front()
    // never runs on an empty one.
    EXPECT_TRUE(l.errors.empty()) << l.errors.front();
    ASSERT_EQ(l.layout.floors.size(), 2u);
    // One grid of 6 columns by 4 rows gives 24 bricks.
    EXPECT_EQ(l.layout.floors[0].BrickPositions().size(), 24u);
    ASSERT_EQ(l.layout.floors[0].bridges.size(), 1u);
    EXPECT_EQ(l.layout.floors[0].bridges[0].steps, 20);
    // The layout gives no tilt, and that stays distinct from a tilt of 0.
    EXPECT_FALSE(l.layout.floors[0].bridges[0].tilt.has_value());
    // The text names no starting floor; the loader settles on Start by itself.
    EXPECT_EQ(l.layout.startingFloor, "Start");
    EXPECT_EQ(l.layout.level.endJumpDuration, 1.5f);
    EXPECT_EQ(l.layout.level.podiumCamTweenTime, 3.0f);
    EXPECT_EQ(l.layout.level.brickTemplate, "Level/Brick");
    // FinishZone also hands back the floor that holds the zone, through this pointer.
    const LevelLayout::Floor* final = nullptr;
    ASSERT_NE(l.layout.FinishZone(&final), nullptr);
    EXPECT_EQ(final->name, "Top");
    const LevelLayout::Floor& start = l.layout.floors[0];
    ASSERT_EQ(start.obstacles.size(), 1u);
    EXPECT_EQ(start.obstacles[0].kind, "bomb");
    ASSERT_EQ(start.pickables.size(), 1u);
    EXPECT_EQ(start.pickables[0].powerUpType, 1);
    EXPECT_FALSE(start.pickables[0].localPlayerOnly);
    ASSERT_EQ(start.zones.size(), 1u);
    EXPECT_EQ(start.zones[0].killMethod, 1);
    // The pond leaves splash out and gets true; the drop under the level says false and keeps it.
    EXPECT_TRUE(start.zones[0].splash);
    ASSERT_EQ(l.layout.zones.size(), 1u);
    EXPECT_EQ(l.layout.zones[0].killMethod, 2);
    EXPECT_FALSE(l.layout.zones[0].splash);
    ASSERT_TRUE(l.layout.podium.present);
    EXPECT_EQ(l.layout.podium.places.size(), 3u);
}

// The sound layout with one value set, loaded: the message must be among its errors.
Loaded LoadWithFault(const char* pointer, const char* value, const char* message) {
    // Setting through a JSON pointer creates a member that is not there yet, which is how the
    // tables add an unknown "colour" or a whole camera. The value is JSON text, so a string brings
    // its own quotes: "Nowhere" with them, 101 without.
    Json j = SoundLayout();
    j[Json::json_pointer(pointer)] = Json::parse(value);
    Loaded l = Load(j);
    bool found = false;
    // Compares whole messages, but others may stand beside it: one fault can lead to more, as when
    // a podium loses a place and then has too few.
    for (const std::string& e : l.errors) found = found || e == message;
    // Not fatal, so the caller still gets the layout and can check what was left.
    EXPECT_TRUE(found) << "missing \"" << message << "\"; first error: " << (l.errors.empty() ? "" : l.errors[0]);
    return l;
}

// Each fault names file and field, and leaves out only the faulty item.
struct Fault {
    // Ends the test's name; gtest takes only letters, digits and underscores here and needs each
    // name to be unique.
    const char* name;
    const char* pointer;  // JSON pointer of the value to set
    const char* value;    // JSON text
    // Must equal the reported text in full, file label included.
    const char* message;
    // Floors expected to remain; a bad size or tier, for example, takes the whole floor.
    size_t floorsLeft;
    size_t bridgesLeft;  // on the first floor left
};

class LevelLayoutFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(LevelLayoutFaultTest, IsReportedAndItsItemSkipped) {
    const Fault& f = GetParam();
    Loaded l = LoadWithFault(f.pointer, f.value, f.message);
    ASSERT_TRUE(l.parsed);
    EXPECT_EQ(l.layout.floors.size(), f.floorsLeft);
    if (!l.layout.floors.empty()) {
        // floors[0] is the first floor that remains, which need not be Start: when Start itself is
        // dropped it is Top, which has no bridges.
        EXPECT_EQ(l.layout.floors[0].bridges.size(), f.bridgesLeft);
    }
}

// The last two numbers follow from what depends on what. A bad bridge leaves 2 floors and 0
// bridges. A bad size on floors[1] removes Top, and Start's bridge goes too, as its target is
// gone: 1 and 0. An unknown member or a bad tier on floors[0] removes Start and leaves Top, again
// 1 and 0. Camera, scenery and the retired list cost neither, so 2 and 1. Steps are tried just
// outside both ends of 2 to 100, and five control points fail because 3n + 1 gives 4 or 7.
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
        Fault{"RetiredTransporterList", "/floors/0/transporters", R"([{"kind": "slide", "position": [0, 0, 0]}])",
              "Level99.json: floors[0].transporters: is not read any more; lay transporters out as \"trampolines\" and \"slides\"", 2, 1},
        Fault{"CameraDistances", "/camera", R"({"distanceMin": 20, "distanceMax": 10})", "Level99.json: camera.distanceMin: must not be greater than distanceMax", 2, 1},
        Fault{"CameraFov", "/camera", R"({"fovMin": 80, "fovMax": 60})", "Level99.json: camera.fovMin: must not be greater than fovMax", 2, 1},
        Fault{"CameraSmoothing", "/camera", R"({"rotationSmoothingTime": -0.1})", "Level99.json: camera.rotationSmoothingTime: must be 0 to 60", 2, 1},
        Fault{"Scenery", "/ground", R"({"scenery": "trees"})", "Level99.json: ground.scenery: must be \"islands\", \"rocks\" or \"clouds\"", 2, 1}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// Faults of the match's items: each names file, item and field, and leaves out only that item (a missing
// or surplus finish and a short podium have nothing to leave out but are reported all the same).
enum class Left { Obstacles, Pickables, Trampolines, Slides, StartZones, TopZones, Spawns, Respawns, Places };

// Like Fault, but instead of floors and bridges it names one list and how long that list must be
// afterwards.
struct ItemFault {
    const char* name;
    const char* pointer;
    const char* value;
    const char* message;
    // Usually the list that held the faulty item. FinishOfTheLevel counts Top's zones instead,
    // where the proper finish must survive.
    Left list;
    // Counted from the sound layout: two spawn points less one gives 1, three podium places less
    // one gives 2.
    size_t left;
};

// Reads floors[0] and floors[1] without a check, so the caller must first make sure that both
// floors were kept. In SoundLayout the first is Start and the second is Top.
size_t Count(const LevelLayout& layout, Left list) {
    switch (list) {
        case Left::Obstacles: return layout.floors[0].obstacles.size();
        case Left::Pickables: return layout.floors[0].pickables.size();
        case Left::Trampolines: return layout.floors[0].trampolines.size();
        case Left::Slides: return layout.floors[0].slides.size();
        case Left::StartZones: return layout.floors[0].zones.size();
        case Left::TopZones: return layout.floors[1].zones.size();
        case Left::Spawns: return layout.floors[0].spawnPoints.size();
        case Left::Respawns: return layout.floors[0].wanderingPoints.size();
        case Left::Places: return layout.podium.places.size();
    }
    // The switch names every enumerator, so this serves only a value outside them. A new list
    // needs a case above, or it would count as 0.
    return 0;
}

class LevelItemFaultTest : public ::testing::TestWithParam<ItemFault> {};

TEST_P(LevelItemFaultTest, IsReportedAndOnlyItsItemLeftOut) {
    const ItemFault& f = GetParam();
    Loaded l = LoadWithFault(f.pointer, f.value, f.message);
    ASSERT_TRUE(l.parsed);
    // Fatal, because Count and the lines after it index the floors.
    ASSERT_EQ(l.layout.floors.size(), 2u);
    // Where two items clash, the first stays: the second of two finishes goes, leaving 1, and the
    // second place numbered 0 goes, leaving 2. A podium laid out with just two places is reported
    // but keeps both.
    EXPECT_EQ(Count(l.layout, f.list), f.left);
    // Everything else is still there.
    EXPECT_EQ(l.layout.floors[0].bridges.size(), 1u);
    // SoundLayout has one item in each of the four lists checked from here on, so 1 means
    // untouched. The list at fault is passed over, as Count has already covered it.
    if (f.list != Left::Obstacles) {
        EXPECT_EQ(l.layout.floors[0].obstacles.size(), 1u);
    }
    if (f.list != Left::Pickables) {
        EXPECT_EQ(l.layout.floors[0].pickables.size(), 1u);
    }
    if (f.list != Left::Trampolines) {
        EXPECT_EQ(l.layout.floors[0].trampolines.size(), 1u);
    }
    if (f.list != Left::Slides) {
        EXPECT_EQ(l.layout.floors[0].slides.size(), 1u);
    }
}

// Positions are measured against SoundLayout's pond, x 4.25 to 5.75 and z -4 to -2: the bomb at
// (5, -2.5) and the respawn point at (5, -3.5) are both in it. LandingOffTheFloor aims at x 4.5 on
// Top, whose half width of 5 less the margin of 1 allows 4. SlideEndsInTheAir ends at z -4 + 40 =
// 36, past Top's far edge at 26. SlideThroughWater starts at z -5, just short of the pond, and
// runs through it. SpawnsTooClose puts x 1 beside x 0, 1.00 apart where 1.5 is the least.
INSTANTIATE_TEST_SUITE_P(
    Items, LevelItemFaultTest,
    ::testing::Values(
        ItemFault{"ObstacleKind", "/floors/0/obstacles/0/kind", R"("rock")",
                  "Level99.json: floors[0].obstacles[0].kind: \"rock\" is not a kind this game knows (\"bomb\", \"slowDown\")",
                  Left::Obstacles, 0},
        ItemFault{"PickableKind", "/floors/0/pickables/0/kind", R"("coin")",
                  "Level99.json: floors[0].pickables[0].kind: \"coin\" is not a kind this game knows (\"powerUp\", \"magnet\")",
                  Left::Pickables, 0},
        ItemFault{"ZoneKind", "/floors/0/zones/0/kind", R"("lava")",
                  "Level99.json: floors[0].zones[0].kind: \"lava\" is not a kind this game knows (\"finish\", \"death\")",
                  Left::StartZones, 0},
        ItemFault{"ObstacleField", "/floors/0/obstacles/0/fields", R"({"fuse": 3})",
                  "Level99.json: floors[0].obstacles[0].fields.fuse: is not a member this format knows", Left::Obstacles, 0},
        ItemFault{"PowerUpType4", "/floors/0/pickables/0/fields/powerUpType", "4",
                  "Level99.json: floors[0].pickables[0].fields.powerUpType: must be 0 to 3", Left::Pickables, 0},
        ItemFault{"PowerUpTypeNegative", "/floors/0/pickables/0/fields/powerUpType", "-1",
                  "Level99.json: floors[0].pickables[0].fields.powerUpType: must be 0 to 3", Left::Pickables, 0},
        ItemFault{"PowerUpTypeMissing", "/floors/0/pickables/0/fields", "{}",
                  "Level99.json: floors[0].pickables[0].fields.powerUpType: is missing", Left::Pickables, 0},
        ItemFault{"KillMethod3", "/floors/0/zones/0/fields/killMethod", "3",
                  "Level99.json: floors[0].zones[0].fields.killMethod: must be 1 (Drowning), 2 (Fall), 4 (RingOut) or 8 (Burned)",
                  Left::StartZones, 0},
        ItemFault{"KillMethod0", "/floors/0/zones/0/fields/killMethod", "0",
                  "Level99.json: floors[0].zones[0].fields.killMethod: must be 1 (Drowning), 2 (Fall), 4 (RingOut) or 8 (Burned)",
                  Left::StartZones, 0},
        ItemFault{"DeathZoneSize", "/floors/0/zones/0/fields/size", "[1, 0, 1]",
                  "Level99.json: floors[0].zones[0].fields.size: every side must be greater than 0", Left::StartZones, 0},
        ItemFault{"DuplicatePlace", "/podium/places/1/placeNum", "0",
                  "Level99.json: podium.places[1].placeNum: 0 is used by another place", Left::Places, 2},
        ItemFault{"NegativePlace", "/podium/places/2/placeNum", "-1",
                  "Level99.json: podium.places[2].placeNum: must not be negative (0 is the winner's place)", Left::Places, 2},
        ItemFault{"TwoPlaces", "/podium/places", R"([{"placeNum": 0, "position": [0, 1, 0]}, {"placeNum": 1, "position": [2, 1, 0]}])",
                  "Level99.json: podium.places: has 2 sound places; a podium needs at least 3", Left::Places, 2},
        ItemFault{"PodiumInTheDrop", "/podium/position", "[0, -9.5, 0]",
                  "Level99.json: podium.places[0].position: lies inside the death zone zones[0]", Left::Places, 0},
        ItemFault{"NoFinish", "/floors/1/zones", "[]",
                  "Level99.json: floors[1].zones: the final floor has no finish zone; it needs one", Left::TopZones, 0},
        ItemFault{"TwoFinishes", "/floors/1/zones",
                  R"([{"kind": "finish", "position": [0, 0, 2]}, {"kind": "finish", "position": [3, 0, -2]}])",
                  "Level99.json: floors[1].zones[1]: the final floor \"Top\" has a finish zone already; it needs one",
                  Left::TopZones, 1},
        ItemFault{"FinishAbove", "/floors/0/zones/0", R"({"kind": "finish", "position": [0, 0, 0]})",
                  "Level99.json: floors[0].zones[0].kind: a finish zone belongs on the final floor (tier 0); \"Start\" is on tier 1",
                  Left::StartZones, 0},
        ItemFault{"FinishOfTheLevel", "/zones/0", R"({"kind": "finish", "position": [0, 0, 0]})",
                  "Level99.json: zones[0].kind: a finish zone belongs on its floor", Left::TopZones, 1},
        ItemFault{"SpawnInWater", "/floors/0/spawnPoints/1/position", "[5, -3]",
                  "Level99.json: floors[0].spawnPoints[1].position: lies inside the death zone floors[0].zones[0]",
                  Left::Spawns, 1},
        ItemFault{"RespawnInWater", "/floors/0/wanderingPoints/0/position", "[5, -3.5]",
                  "Level99.json: floors[0].wanderingPoints[0].position: lies inside the death zone floors[0].zones[0]",
                  Left::Respawns, 0},
        ItemFault{"BombInWater", "/floors/0/obstacles/0/position", "[5, 0, -2.5]",
                  "Level99.json: floors[0].obstacles[0].position: lies inside the death zone floors[0].zones[0]",
                  Left::Obstacles, 0},
        ItemFault{"TokenInWater", "/floors/0/pickables/0/position", "[4.5, 0.5, -3]",
                  "Level99.json: floors[0].pickables[0].position: lies inside the death zone floors[0].zones[0]",
                  Left::Pickables, 0},
        ItemFault{"TrampolineToNowhere", "/floors/0/trampolines/0/targetFloor", R"("Moon")",
                  "Level99.json: floors[0].trampolines[0].targetFloor: no floor is called \"Moon\"", Left::Trampolines, 0},
        ItemFault{"TrampolineWithoutTarget", "/floors/0/trampolines/0", R"({"position": [-4, 0, 3], "targetFloor": "Top"})",
                  "Level99.json: floors[0].trampolines[0].target: is missing", Left::Trampolines, 0},
        ItemFault{"TrampolineMember", "/floors/0/trampolines/0/bounce", "2",
                  "Level99.json: floors[0].trampolines[0].bounce: is not a member this format knows", Left::Trampolines, 0},
        ItemFault{"TrampolineStill", "/floors/0/trampolines/0/jumpSpeed", "0",
                  "Level99.json: floors[0].trampolines[0].jumpSpeed: must be greater than 0", Left::Trampolines, 0},
        ItemFault{"TrampolineFar", "/floors/0/trampolines/0/target", "[0, 10001]",
                  "Level99.json: floors[0].trampolines[0].target: coordinates must be finite and within -10000 to 10000",
                  Left::Trampolines, 0},
        ItemFault{"TrampolineInWater", "/floors/0/trampolines/0/position", "[5, 0, -3]",
                  "Level99.json: floors[0].trampolines[0].position: lies inside the death zone floors[0].zones[0]",
                  Left::Trampolines, 0},
        ItemFault{"LandingOffTheFloor", "/floors/0/trampolines/0/target", "[4.5, 0]",
                  "Level99.json: floors[0].trampolines[0].target: lies off the walkable top of \"Top\"; keep it 1 inside "
                  "its edges",
                  Left::Trampolines, 0},
        ItemFault{"LandingInWater", "/floors/0/trampolines/0", R"({"position": [-4, 0, 3], "targetFloor": "Start", "target": [5, -3]})",
                  "Level99.json: floors[0].trampolines[0].target: lies inside the death zone floors[0].zones[0]",
                  Left::Trampolines, 0},
        ItemFault{"SlidePoints", "/floors/0/slides/0/points", "[[0, 0, 0], [0, 1, 3], [0, 2, 6]]",
                  "Level99.json: floors[0].slides[0].points: must hold 3n + 1 points (4, 7, 10 ...)", Left::Slides, 0},
        ItemFault{"SlideFarPoint", "/floors/0/slides/0/points/2", "[0, 0, 10001]",
                  "Level99.json: floors[0].slides[0].points[2]: coordinates must be finite and within -10000 to 10000",
                  Left::Slides, 0},
        ItemFault{"SlideToNowhere", "/floors/0/slides/0/targetFloor", R"("Moon")",
                  "Level99.json: floors[0].slides[0].targetFloor: no floor is called \"Moon\"", Left::Slides, 0},
        ItemFault{"SlideStill", "/floors/0/slides/0/slideSpeed", "0",
                  "Level99.json: floors[0].slides[0].slideSpeed: must be greater than 0", Left::Slides, 0},
        ItemFault{"SlideNoSleds", "/floors/0/slides/0/drivers", "0",
                  "Level99.json: floors[0].slides[0].drivers: must be 1 to 8", Left::Slides, 0},
        ItemFault{"SlideMember", "/floors/0/slides/0/speed", "3",
                  "Level99.json: floors[0].slides[0].speed: is not a member this format knows", Left::Slides, 0},
        ItemFault{"SlideEndsInTheAir", "/floors/0/slides/0/points/3", "[2, 2, 40]",
                  "Level99.json: floors[0].slides[0].points: the course ends off the walkable top of \"Top\"; end it on "
                  "its top, 1 inside its edges",
                  Left::Slides, 0},
        ItemFault{"SlideThroughWater", "/floors/0/slides/0", R"({"position": [5, 0, -5], "targetFloor": "Top", "points": [[0, 0, 0], [0, 0, 2], [-5, 2, 20], [-5, 2, 25]]})",
                  "Level99.json: floors[0].slides[0].points: the course crosses the death zone floors[0].zones[0]",
                  Left::Slides, 0},
        ItemFault{"SpawnsTooClose", "/floors/0/spawnPoints/1/position", "[1, -4]",
                  "Level99.json: floors[0].spawnPoints[1].position: lies 1.00 from another racer spawn point; they must be at "
                  "least 1.5 apart",
                  Left::Spawns, 1}),
    [](const ::testing::TestParamInfo<ItemFault>& info) { return std::string(info.param.name); });

TEST(LevelLayoutLoaderTest, SpawnPointsJustFarEnoughApartAreKept) {
    Json j = SoundLayout();
    // The other point is at x 0 with the same z, so the gap is exactly 1.5: the limit itself
    // counts as far enough. 1.5 has an exact floating-point value, so rounding does not blur the
    // case.
    j["floors"][0]["spawnPoints"][1]["position"] = Json::array({1.5, -4});
    Loaded l = Load(j);
    EXPECT_TRUE(l.errors.empty()) << l.errors.front();
    EXPECT_EQ(l.layout.floors[0].spawnPoints.size(), 2u);
}

TEST(LevelLayoutLoaderTest, NotJsonOrNotAnObjectLeavesAnEmptyLayout) {
    // The first text breaks off and cannot be parsed; the second parses but is an array.
    for (const char* text : {"{ \"floors\": [", "[1, 2]"}) {
        LevelLayout layout;
        // Filled beforehand, so the empty list afterwards shows that a failed load clears what the
        // caller passed in.
        layout.floors.resize(3);
        std::vector<std::string> errors;
        EXPECT_FALSE(LevelLayoutLoader::LoadText(text, "Bad.json", layout, errors));
        EXPECT_TRUE(layout.floors.empty());
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(errors[0].rfind("Bad.json: ", 0), 0u) << errors[0];
    }
}

TEST(LevelLayoutLoaderTest, AMissingFileIsOneProblem) {
    LevelLayout layout;
    std::vector<std::string> errors;
    // Load takes a path instead of text and a label, and the full path then opens the message.
    EXPECT_FALSE(LevelLayoutLoader::Load("/nonexistent/Level00.json", layout, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "/nonexistent/Level00.json: cannot open the file");
}

}  // namespace
