/*
 * Writes small content folders to a temporary directory and checks what GameDatabaseLoader makes
 * of them. BaseContent builds a valid database with two level files; a test changes one part of
 * that copy, the fixture's Load writes it to disk and runs the loader, and the test then reads the
 * filled GameDatabase or the collected messages. Error texts are pinned down to the file and the
 * JSON path of the field, so rewording a message in the loader breaks these tests. Later tests
 * cover warnings, a folder without a database and several broken references in one load.
 */
#include "game/data/GameDatabaseLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using Stackfall::GameDatabase;
using Stackfall::GameDatabaseLoader;

// The files of one content folder.
struct Content {
    // Becomes database.json when the fixture writes the folder.
    Json database;
    // Keyed by the name that levelDef uses, so "first" becomes levels/first.json. A value that is
    // a JSON string is written as raw text instead of being serialised, which lets a test produce
    // a broken file.
    std::map<std::string, Json> levels;
};

// Must load without errors, since the failing cases blame their single change for the failure.
// References deliberately differ in case from the names they mean: pack_a lists "SKIN_A2" for
// skin_a2, and that skin names "Pack_A". Three level slots share two level files, because both
// maps use "second".
Content BaseContent() {
    Content c;
    c.database = Json::parse(R"({
        "playerRunSpeed": 9,
        "factionColorB": [0.1, 0.2, 0.3, 1],
        "skinPacks": [{"productName": "pack_a", "coinPrice": 900, "skinList": ["skin_a1", "SKIN_A2"]}],
        "skins": [
            {"productName": "skin_red", "assetPath": "Skins/Red"},
            {"productName": "skin_a1", "pack": "pack_a", "coinPrice": 2000, "discountPercent": 20},
            {"productName": "skin_a2", "pack": "Pack_A", "videoAdPrice": 3}
        ],
        "maps": [
            {"displayName": "One", "levels": [{"levelDef": "first"}, {"levelDef": "second"}]},
            {"displayName": "Two", "levels": [{"levelDef": "second"}]}
        ]
    })");
    // Bob gives values for several fields while Ann has a null skin and no speed or AI settings,
    // so one level shows both the values read and the defaults.
    c.levels["first"] = Json::parse(R"({"sceneName": "Level01", "players": [
        {"name": "Bob", "skinDef": "skin_red", "relativeSpeed": 0.8,
         "ai": {"aggresiveness": 0.5, "buildStrategy": "BlockOthers"}},
        {"name": "Ann", "skinDef": null}
    ]})");
    // Has no players member at all, which the loader accepts; the warning test relies on it.
    c.levels["second"] = Json::parse(R"({"sceneName": "Level02", "bridgeDifficulty": 0.9})");
    return c;
}

// Holds the state shared by a test's loads. GoogleTest builds a new fixture for each test, so
// folder numbering starts again at 1 and the message lists start empty.
class GameDatabaseLoaderTest : public ::testing::Test {
protected:
    // Each load gets a folder of its own.
    bool Load(const Content& content, GameDatabase& into) {
        // The counter is raised before use, so the first load of a test lands in folder "1"; the
        // warning test builds its expected path from that.
        const fs::path folder = dir.path() / std::to_string(++folders);
        fs::create_directories(folder / "levels");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the loader opens the file.
        std::ofstream(folder / "database.json") << content.database.dump(2);
        for (const auto& [name, level] : content.levels) {
            // A string level goes out without quotes or escaping: the value "{" yields a file
            // holding just an opening brace, whereas dump would have turned it into a valid JSON
            // string.
            std::ofstream(folder / "levels" / (name + ".json"))
                << (level.is_string() ? level.get<std::string>() : level.dump(2));
        }
        // Cleared so that a test with several loads judges each one by its own messages.
        errors.clear();
        warnings.clear();
        return GameDatabaseLoader::Load(folder, into, errors, &warnings);
    }

    stackfall_test::TempDir dir;
    int folders = 0;
    GameDatabase db;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// Follows the base content through Load and then Init, which has to come before the level queries.
// The references are compared by address, proving that they point at the database's own elements
// and not at equal copies.
TEST_F(GameDatabaseLoaderTest, LoadsAndResolvesEveryReference) {
    ASSERT_TRUE(Load(BaseContent(), db)) << (errors.empty() ? "" : errors[0]);
    db.Init();
    EXPECT_EQ(db.playerRunSpeed, 9.0f);
    EXPECT_EQ(db.factionColorB, engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(db.factionColorA, engine::Color(1, 0, 0, 1));  // not in the file: the default
    ASSERT_EQ(db.levelCount(), 3);
    EXPECT_EQ(db.levelDefinitions.size(), 2u);  // "second" is shared by both maps
    // Ids 1 and 2 are the second level of map One and the single level of map Two; both lead to
    // the same definition object.
    EXPECT_EQ(db.GetLevelDescription(1)->levelDef.Get(), db.GetLevelDescription(2)->levelDef.Get());
    const Stackfall::LevelDefinition& first = *db.GetLevelDescription(0)->levelDef;
    EXPECT_EQ(first.sceneName, "Level01");
    EXPECT_EQ(first.baseCompletionTime, 120.0f);
    ASSERT_EQ(first.players.size(), 2u);
    EXPECT_EQ(first.players[0].skinDef.Get(), db.FindSkinByProductName("skin_red"));
    // An explicit null is accepted as "no skin" and leaves the reference empty, unlike an unknown
    // name, which is an error.
    EXPECT_FALSE(first.players[1].skinDef);
    EXPECT_EQ(first.players[0].ai.buildStrategy,
              Stackfall::LevelDefinition::BridgeBuildingStrategy::BlockOthers);
    // Bob's ai object leaves this member out, so a partly filled object keeps the defaults for the
    // rest.
    EXPECT_EQ(first.players[0].ai.minBricksToBuild, 3);
    EXPECT_EQ(first.players[1].relativeSpeed, 0.5f);
    EXPECT_EQ(db.skins[1].pack.Get(), &db.skinPacks[0]);
    EXPECT_EQ(db.skins[2].pack.Get(), &db.skinPacks[0]);
    // Exact arithmetic would give 2000 * 0.8 = 1600; the expected price is one lower because of
    // single-precision rounding.
    EXPECT_EQ(db.skins[1].coinFinalPrice(), 1599);
    ASSERT_EQ(db.skinPacks[0].skinList.size(), 2u);
    EXPECT_EQ(db.skinPacks[0].skinList[1].Get(), &db.skins[2]);
}

// Runs a table of content folders, each spoiled by one change, and requires the load to fail with
// a first error that contains both the file name and the field text.
TEST_F(GameDatabaseLoaderTest, ErrorsNameTheFileAndTheField) {
    // The file and field members are substrings, not whole messages, so the temporary folder's
    // path need not be known and an expected text may stop before the message ends.
    struct Case {
        const char* what;
        std::function<void(Content&)> change;
        const char* file;
        const char* field;
    };
    // Order of checks matters for some rows. Renaming skins[2] to "PACK_A" also leaves pack_a's
    // entry "SKIN_A2" without a skin, yet the duplicate name must be the first error. That row
    // also shows that skins and packs share one set of product names, compared without regard to
    // case.
    const Case cases[] = {
        {"wrong type", [](Content& t) { t.database["maps"][1]["levels"][0]["levelDef"] = 7; },
         "database.json", "maps[1].levels[0].levelDef: expected a name, found number"},
        {"not JSON", [](Content& t) { t.levels["second"] = "{"; }, "second.json", "not valid JSON"},
        {"unknown pack", [](Content& t) { t.database["skins"][2]["pack"] = "pack_b"; }, "database.json",
         "skins[2].pack: no skin pack named \"pack_b\""},
        {"unknown skin in pack", [](Content& t) { t.database["skinPacks"][0]["skinList"][1] = "skin_x"; },
         "database.json", "skinPacks[0].skinList[1]: no skin named \"skin_x\""},
        {"listed skin of no pack", [](Content& t) { t.database["skins"][1].erase("pack"); }, "database.json",
         "skinPacks[0].skinList[0]: pack \"pack_a\" lists skin \"skin_a1\", which names no pack"},
        {"listed skin of another pack",
         [](Content& t) {
             // The second pack has to exist, or the row would fail with an unknown pack and never
             // reach the mismatch between the list and the skin.
             t.database["skinPacks"].push_back(Json::parse(R"({"productName": "pack_b", "coinPrice": 5})"));
             t.database["skins"][2]["pack"] = "pack_b";
         },
         "database.json",
         "skinPacks[0].skinList[1]: pack \"pack_a\" lists skin \"skin_a2\", which names the pack \"pack_b\""},
        {"pack skin left out of the list", [](Content& t) { t.database["skins"][0]["pack"] = "pack_a"; },
         "database.json",
         "skins[0].pack: skin \"skin_red\" names the pack \"pack_a\", whose skinList does not list it"},
        {"missing level file", [](Content& t) { t.database["maps"][0]["levels"][1]["levelDef"] = "third"; },
         "third.json", "cannot open the file (named by database.json maps[0].levels[1].levelDef)"},
        {"level without a name", [](Content& t) { t.database["maps"][0]["levels"][0] = Json::object(); },
         "database.json", "maps[0].levels[0].levelDef: names no level"},
        {"level name leaving the folder",
         [](Content& t) { t.database["maps"][0]["levels"][0]["levelDef"] = "../x"; }, "database.json",
         "maps[0].levels[0].levelDef: \"../x\" is not a level name"},
        {"unknown skin in a level",
         [](Content& t) { t.levels["first"]["players"][1]["skinDef"] = "skin_blue"; }, "first.json",
         "players[1].skinDef: no skin named \"skin_blue\""},
        {"wrong type in a level",
         [](Content& t) { t.levels["first"]["players"][0]["ai"]["attackForFun"] = "yes"; }, "first.json",
         "players[0].ai.attackForFun: expected true or false"},
        {"unknown strategy",
         [](Content& t) { t.levels["first"]["players"][0]["ai"]["buildStrategy"] = "Fast"; }, "first.json",
         "players[0].ai.buildStrategy: expected one of BuildTheFastest"},
        {"empty scene", [](Content& t) { t.levels["second"]["sceneName"] = ""; }, "second.json",
         "sceneName: is empty"},
        {"duplicate product", [](Content& t) { t.database["skins"][2]["productName"] = "PACK_A"; },
         "database.json", "skinPacks[0].productName: \"pack_a\" is already the product name of skins[2]"},
        {"empty product", [](Content& t) { t.database["skins"][0]["productName"] = ""; }, "database.json",
         "skins[0].productName: is empty"},
        {"negative price", [](Content& t) { t.database["skinPacks"][0]["coinPrice"] = -1; }, "database.json",
         "skinPacks[0].coinPrice: must not be negative"},
        {"colour out of range",
         [](Content& t) {
             // Four numbers give the colour its right shape, so the third channel, 2, is the one
             // thing wrong.
             t.database["factionColorH"] = Json::array({0, 0, 2, 1});
         },
         "database.json", "factionColorH: every channel must lie between 0 and 1"},
        {"colour of the wrong shape", [](Content& t) { t.database["factionColorH"] = "red"; },
         "database.json", "factionColorH: expected a colour"},
        {"null map", [](Content& t) { t.database["maps"][0] = nullptr; }, "database.json",
         "maps[0]: expected an object, found null"},
        {"no maps", [](Content& t) { t.database.erase("maps"); }, "database.json",
         "maps: is missing or empty"},
        {"maps without levels",
         [](Content& t) { t.database["maps"] = Json::parse(R"([{"levels": []}, {"displayName": "Two"}])"); },
         "database.json", "maps: no map holds a level"},
        {"zero run speed", [](Content& t) { t.database["playerRunSpeed"] = 0; }, "database.json",
         "playerRunSpeed: must be positive, found 0"},
        {"negative video price", [](Content& t) { t.database["skins"][2]["videoAdPrice"] = -3; },
         "database.json", "skins[2].videoAdPrice: must not be negative, found -3"},
        {"negative completion time", [](Content& t) { t.levels["second"]["baseCompletionTime"] = -1; },
         "second.json", "baseCompletionTime: must not be negative"},
        {"difficulty above 1", [](Content& t) { t.levels["second"]["bridgeDifficulty"] = 1.5; },
         "second.json", "bridgeDifficulty: must lie between 0 and 1, found 1.5"},
        {"negative speed multiplier", [](Content& t) { t.levels["first"]["playerSpeedMultiplier"] = -0.5; },
         "first.json", "playerSpeedMultiplier: must not be negative"},
        {"negative speed cap", [](Content& t) { t.levels["first"]["playerSpeedMax"] = -2; }, "first.json",
         "playerSpeedMax: must not be negative"},
        {"negative relative speed",
         [](Content& t) { t.levels["first"]["players"][1]["relativeSpeed"] = -0.1; }, "first.json",
         "players[1].relativeSpeed: must not be negative, found -0.1"},
        {"negative initial bricks", [](Content& t) { t.levels["first"]["players"][0]["initialBricks"] = -4; },
         "first.json", "players[0].initialBricks: must not be negative, found -4"},
        {"negative build threshold",
         [](Content& t) { t.levels["first"]["players"][0]["ai"]["minBricksToBuild"] = -1; }, "first.json",
         "players[0].ai.minBricksToBuild: must not be negative"},
        {"cap below build threshold",
         [](Content& t) {
             // Both numbers are acceptable alone; the row fails because the cap of 10 is below the
             // threshold of 12.
             t.levels["first"]["players"][0]["ai"]["minBricksToBuild"] = 12;
             t.levels["first"]["players"][0]["ai"]["maxBricks"] = 10;
         },
         "first.json", "players[0].ai.maxBricks: is 10, below minBricksToBuild (12)"},
        {"aggressiveness above 1",
         [](Content& t) { t.levels["first"]["players"][0]["ai"]["aggresiveness"] = 2; }, "first.json",
         "players[0].ai.aggresiveness: must lie between 0 and 1"},
        {"negative intelligence",
         [](Content& t) { t.levels["first"]["players"][1]["ai"]["inteligence"] = -0.2; }, "first.json",
         "players[1].ai.inteligence: must lie between 0 and 1"},
        {"negative revenge threshold",
         [](Content& t) { t.levels["first"]["players"][0]["ai"]["revengeKnockdownThreshold"] = -1; },
         "first.json", "players[0].ai.revengeKnockdownThreshold: must not be negative"},
        {"more racers than factions",
         [](Content& t) {
             t.levels["second"]["players"] = Json::array();
             // Empty objects are valid racers made of defaults, which leaves their number, one
             // above the limit of 7, as the sole problem.
             for (int i = 0; i < 8; ++i) t.levels["second"]["players"].push_back(Json::object());
         },
         "second.json", "players: holds 8 computer racers; there are factions for 7"},
    };
    for (const Case& c : cases) {
        // A new copy and a new database for each row keep one row's damage out of the next.
        Content content = BaseContent();
        c.change(content);
        GameDatabase fresh;
        EXPECT_FALSE(Load(content, fresh)) << c.what;
        // Stops the test here, since the next line would index an empty list.
        ASSERT_FALSE(errors.empty()) << c.what;
        // One change may cause follow-up errors, so the first message alone is compared.
        const std::string& error = errors[0];
        EXPECT_NE(error.find(c.file), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(GameDatabaseLoaderTest, ALevelWithoutComputerRacersIsAWarning) {
    Content content = BaseContent();
    // An empty list and a missing one are treated alike: both levels must give the warning, in the
    // order first, second.
    content.levels["first"]["players"] = Json::array();  // "second" has none either
    ASSERT_TRUE(Load(content, db)) << errors[0];
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], (dir.path() / "1" / "levels" / "first.json").string() +
                               ": players: is empty: the human racer runs alone");
    EXPECT_NE(warnings[1].find("second.json: players: is empty"), std::string::npos) << warnings[1];

    // Without a list of its own the loader tells the engine's log.
    engine::LogCapture log;
    // The console switch belongs to the whole process, so its state is kept here and put back
    // after the load.
    const bool console = engine::Log::consoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    GameDatabase again;
    errors.clear();
    // Reuses the folder written by the Load call above, which still holds both levels without
    // racers.
    const fs::path folder = dir.path() / "1";
    // Leaves out the warnings argument; the same two warnings must then reach the log, where the
    // capture counts them even with the console off.
    ASSERT_TRUE(GameDatabaseLoader::Load(folder, again, errors));
    engine::Log::SetConsoleEnabled(console);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

// Points the loader at the bare temporary directory, where nothing was written. The single error
// shows that loading ends there instead of adding complaints about missing maps.
TEST_F(GameDatabaseLoaderTest, MissingDatabaseFile) {
    EXPECT_FALSE(GameDatabaseLoader::Load(dir.path(), db, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (dir.path() / "database.json").string() + ": cannot open the file");
}

// Breaks three unrelated references: a skin's pack, a racer's skin and a level file. The count of
// exactly three also rules out repeats: "second" is named by two maps but reported once, and
// pack_a listing a skin whose pack is unknown adds no error of its own.
TEST_F(GameDatabaseLoaderTest, ReportsEveryReferenceProblemAtOnce) {
    Content content = BaseContent();
    content.database["skins"][1]["pack"] = "nope";
    content.levels["first"]["players"][0]["skinDef"] = "nope";
    content.levels.erase("second");
    EXPECT_FALSE(Load(content, db));
    EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
