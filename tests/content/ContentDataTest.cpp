/*
 * Loads the game's content data through the real loader and checks facts about its maps, levels,
 * skins, packs and faction colours. The fixture fills a fresh database for each test, so a test
 * body starts from loaded, initialised data and shares nothing with the others.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "game/data/GameDatabase.h"
#include "game/data/GameDatabaseLoader.h"

namespace {

namespace fs = std::filesystem;
using Stackfall::GameDatabase;

// STACKFALL_SOURCE_DIR wins when it is set and not empty. Otherwise three parent steps lead from
// tests/content/ContentDataTest.cpp to the repository root.
fs::path ContentFolder() {
    const char* source = std::getenv("STACKFALL_SOURCE_DIR");
    const fs::path root =
        source && *source ? fs::path(source) : fs::path(__FILE__).parent_path().parent_path().parent_path();
    return root / "content" / "data";
}

class ContentDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        const bool loaded = Stackfall::GameDatabaseLoader::Load(ContentFolder(), db, errors);
        // Each loader error becomes a failure of its own before the assertion below can end the
        // set-up; a fatal failure here also keeps the test body from running.
        for (const std::string& error : errors) ADD_FAILURE() << error;
        ASSERT_TRUE(loaded);
        db.Init();
    }
    GameDatabase db;
};

TEST_F(ContentDataTest, ThreeMapsOfFivePlayableLevels) {
    ASSERT_EQ(db.maps.size(), 3u);
    for (const Stackfall::MapDefinition& map : db.maps) {
        EXPECT_EQ(map.levelCount(), 5) << map.displayName;
        EXPECT_FALSE(map.displayName.empty());
    }
    ASSERT_EQ(db.levelCount(), 15);
    // A set drops repeats, so 15 entries at the end mean that no two levels share a scene name.
    std::set<std::string> scenes;
    for (int id = 0; id < db.levelCount(); ++id) {
        const Stackfall::MapDefinition::LevelDescription* level = db.GetLevelDescription(id);
        ASSERT_TRUE(level->IsValid()) << id;
        scenes.insert(level->levelDef->sceneName);
        // Eight factions: the human racer and at most seven computer racers.
        EXPECT_GE(level->levelDef->players.size(), 1u) << id;
        EXPECT_LE(level->levelDef->players.size(), 7u) << id;
        for (const auto& player : level->levelDef->players)
            EXPECT_TRUE(player.skinDef) << id << " " << player.name;
    }
    EXPECT_EQ(scenes.size(), 15u);
}

TEST_F(ContentDataTest, SkinsInEveryFactionColourAndTwoPacks) {
    for (const char* colour : {"red", "blue", "green", "yellow", "magenta", "cyan", "orange", "lightblue"}) {
        const Stackfall::SkinDefinition* skin = db.FindSkinByProductName(std::string("skin_") + colour);
        ASSERT_NE(skin, nullptr) << colour;
        EXPECT_FALSE(skin->pack);
    }
    ASSERT_EQ(db.skinPacks.size(), 2u);
    for (const Stackfall::SkinPackDefinition& pack : db.skinPacks) {
        EXPECT_FALSE(pack.skinList.empty()) << pack.productName;
        // Compares addresses: a skin must point at this very element of db.skinPacks, so the loop
        // has to take the pack by reference.
        for (const auto& skin : pack.skinList) EXPECT_EQ(skin->pack.Get(), &pack) << skin->productName;
        EXPECT_TRUE(pack.coinFinalPrice() > 0 || pack.videoAdPrice > 0) << pack.productName << " is free";
    }
    for (const Stackfall::SkinDefinition& skin : db.skins)
        EXPECT_FALSE(skin.assetPath.empty()) << skin.productName;
    EXPECT_FALSE(db.defaultSkinPrefab.empty());
    EXPECT_FALSE(db.playerBasePrefab.empty());
    EXPECT_FALSE(db.npcBasePrefab.empty());
}

TEST_F(ContentDataTest, FactionColoursAreTheStandardOnes) {
    // Nothing is loaded into this one, so it holds the built-in colours to compare with.
    const GameDatabase defaults;
    for (int id = 0; id < GameDatabase::FACTION_COUNT; ++id) {
        EXPECT_EQ(db.GetFactionColor(id), defaults.GetFactionColor(id)) << id;
    }
    EXPECT_EQ(db.playerRunSpeed, 8.0f);
}

}  // namespace
