#include "game/data/GameDatabaseLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using Stackfall::GameDatabase;
using Stackfall::GameDatabaseLoader;

// The files of one content folder.
struct Content {
    Json database;
    std::map<std::string, Json> levels;
};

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
    c.levels["first"] = Json::parse(R"({"sceneName": "Level01", "players": [
        {"name": "Bob", "skinDef": "skin_red", "relativeSpeed": 0.8,
         "ai": {"aggresiveness": 0.5, "buildStrategy": "BlockOthers"}},
        {"name": "Ann", "skinDef": null}
    ]})");
    c.levels["second"] = Json::parse(R"({"sceneName": "Level02", "bridgeDifficulty": 0.9})");
    return c;
}

class GameDatabaseLoaderTest : public ::testing::Test {
protected:
    // Each load gets a folder of its own.
    bool Load(const Content& content, GameDatabase& into) {
        const fs::path folder = dir.path() / std::to_string(++folders);
        fs::create_directories(folder / "levels");
        std::ofstream(folder / "database.json") << content.database.dump(2);
        for (const auto& [name, level] : content.levels) {
            std::ofstream(folder / "levels" / (name + ".json"))
                << (level.is_string() ? level.get<std::string>() : level.dump(2));
        }
        errors.clear();
        return GameDatabaseLoader::Load(folder, into, errors);
    }

    stackfall_test::TempDir dir;
    int folders = 0;
    GameDatabase db;
    std::vector<std::string> errors;
};

TEST_F(GameDatabaseLoaderTest, LoadsAndResolvesEveryReference) {
    ASSERT_TRUE(Load(BaseContent(), db)) << (errors.empty() ? "" : errors[0]);
    db.Init();
    EXPECT_EQ(db.playerRunSpeed, 9.0f);
    EXPECT_EQ(db.factionColorB, engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(db.factionColorA, engine::Color(1, 0, 0, 1));  // not in the file: the default
    ASSERT_EQ(db.levelCount(), 3);
    EXPECT_EQ(db.levelDefinitions.size(), 2u);  // "second" is shared by both maps
    EXPECT_EQ(db.GetLevelDescription(1)->levelDef.Get(), db.GetLevelDescription(2)->levelDef.Get());
    const Stackfall::LevelDefinition& first = *db.GetLevelDescription(0)->levelDef;
    EXPECT_EQ(first.sceneName, "Level01");
    EXPECT_EQ(first.baseCompletionTime, 120.0f);
    ASSERT_EQ(first.players.size(), 2u);
    EXPECT_EQ(first.players[0].skinDef.Get(), db.FindSkinByProductName("skin_red"));
    EXPECT_FALSE(first.players[1].skinDef);
    EXPECT_EQ(first.players[0].ai.buildStrategy,
              Stackfall::LevelDefinition::BridgeBuildingStrategy::BlockOthers);
    EXPECT_EQ(first.players[0].ai.minBricksToBuild, 3);
    EXPECT_EQ(first.players[1].relativeSpeed, 0.5f);
    EXPECT_EQ(db.skins[1].pack.Get(), &db.skinPacks[0]);
    EXPECT_EQ(db.skins[2].pack.Get(), &db.skinPacks[0]);
    EXPECT_EQ(db.skins[1].coinFinalPrice(), 1599);
    ASSERT_EQ(db.skinPacks[0].skinList.size(), 2u);
    EXPECT_EQ(db.skinPacks[0].skinList[1].Get(), &db.skins[2]);
}

TEST_F(GameDatabaseLoaderTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* what;
        std::function<void(Content&)> change;
        const char* file;
        const char* field;
    };
    const Case cases[] = {
        {"wrong type", [](Content& t) { t.database["maps"][1]["levels"][0]["levelDef"] = 7; },
         "database.json", "maps[1].levels[0].levelDef: expected a name, found number"},
        {"not JSON", [](Content& t) { t.levels["second"] = "{"; }, "second.json", "not valid JSON"},
        {"unknown pack", [](Content& t) { t.database["skins"][2]["pack"] = "pack_b"; }, "database.json",
         "skins[2].pack: no skin pack named \"pack_b\""},
        {"unknown skin in pack", [](Content& t) { t.database["skinPacks"][0]["skinList"][1] = "skin_x"; },
         "database.json", "skinPacks[0].skinList[1]: no skin named \"skin_x\""},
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
             t.database["factionColorH"] = Json::array({0, 0, 2, 1});
         },
         "database.json", "factionColorH: every channel must lie between 0 and 1"},
        {"colour of the wrong shape", [](Content& t) { t.database["factionColorH"] = "red"; },
         "database.json", "factionColorH: expected a colour"},
        {"null map", [](Content& t) { t.database["maps"][0] = nullptr; }, "database.json",
         "maps[0]: expected an object, found null"},
    };
    for (const Case& c : cases) {
        Content content = BaseContent();
        c.change(content);
        GameDatabase fresh;
        EXPECT_FALSE(Load(content, fresh)) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        const std::string& error = errors[0];
        EXPECT_NE(error.find(c.file), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(GameDatabaseLoaderTest, MissingDatabaseFile) {
    EXPECT_FALSE(GameDatabaseLoader::Load(dir.path(), db, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (dir.path() / "database.json").string() + ": cannot open the file");
}

TEST_F(GameDatabaseLoaderTest, ReportsEveryReferenceProblemAtOnce) {
    Content content = BaseContent();
    content.database["skins"][1]["pack"] = "nope";
    content.levels["first"]["players"][0]["skinDef"] = "nope";
    content.levels.erase("second");
    EXPECT_FALSE(Load(content, db));
    EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
