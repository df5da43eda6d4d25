/*
 * Builds GameDatabase objects in memory and checks the rules they apply once filled: numbering
 * levels across maps, mapping progress to a map, faction colours, discounted prices, ownership and
 * skin loading. Level queries depend on Init having numbered the maps, and ownership depends on
 * SyncPurchasedToUser having compared the products with a user's records. The skin tests use a
 * runtime fixture that registers templates by path and reads the captured log to tell the
 * fallbacks apart.
 */
#include "game/data/GameDatabase.h"

#include "engine/core/GameObject.h"
#include "engine/services/Resources.h"
#include "game/data/User.h"
#include "game/racers/PlayerSkin.h"
#include "support/RuntimeFixture.h"

namespace {

using Stackfall::GameDatabase;
using Stackfall::LevelDefinition;
using Stackfall::MapDefinition;
using Stackfall::PlayerSkin;
using Stackfall::SkinDefinition;
using Stackfall::SkinPackDefinition;

// Maps of the given sizes, every level with a scene.
void AddMaps(GameDatabase& db, std::initializer_list<int> sizes) {
    for (int size : sizes) {
        // A size of 0 still adds a map, one without levels.
        MapDefinition& map = db.maps.emplace_back();
        for (int i = 0; i < size; ++i) {
            // Levels keep pointing at definitions added earlier, so levelDefinitions must not move
            // its elements when it grows.
            LevelDefinition& level = db.levelDefinitions.emplace_back();
            // The running size numbers scenes across all maps, starting with "Scene1", so no level
            // has an empty scene name.
            level.sceneName = "Scene" + std::to_string(db.levelDefinitions.size());
            map.levels.emplace_back().levelDef = &level;
        }
    }
}

// Sizes 4, 0 and 5 give ids 0 to 3 to the first map and 4 to 8 to the third. The empty map in
// between must take no id and must never be picked as the current one.
TEST(GameDatabaseTest, LevelIndexAcrossMapsWithAnEmptyOne) {
    GameDatabase db;
    AddMaps(db, {4, 0, 5});
    db.Init();
    ASSERT_EQ(db.levelCount(), 9);
    for (int id = 0; id < 9; ++id) {
        MapDefinition::LevelDescription* level = db.GetLevelDescription(id);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->globalId, id);
        EXPECT_EQ(level->mapDef, &db.maps[id < 4 ? 0 : 2]);
        // Ids start at 0 but what the player sees starts at 1, and counting goes on across maps:
        // id 4, the first level of the third map, is labelled "5".
        EXPECT_EQ(level->GetLabel(), std::to_string(id + 1));
        EXPECT_EQ(level->GetDisplayedLevelNum(), id + 1);
        EXPECT_TRUE(level->IsValid());
    }
    EXPECT_EQ(db.GetLevelDescription(-1), nullptr);
    EXPECT_EQ(db.GetLevelDescription(9), nullptr);
    // The empty map starts where the next one does, at 4. At progress 4 it therefore counts as
    // unlocked and completed at the same moment, with no progress value left at which it is
    // current.
    EXPECT_EQ(db.maps[1].levelFrom, 4);
    EXPECT_EQ(db.maps[2].levelFrom, 4);
    EXPECT_TRUE(db.maps[1].IsUnlocked(4));
    EXPECT_TRUE(db.maps[1].IsCompleted(4));
    EXPECT_FALSE(db.maps[1].IsCurrentMap(4));
    EXPECT_TRUE(db.maps[2].IsCurrentMap(4));

    // Pairs of progress and expected map index. Progress 4 skips the empty map and gives 2; values
    // past the last level, such as 9 or 1000, stay on the last map, and a negative value gives the
    // first.
    const std::pair<int, int> progressToMap[] = {{0, 0}, {3, 0}, {4, 2}, {8, 2}, {9, 2}, {1000, 2}, {-5, 0}};
    for (auto [progress, map] : progressToMap) {
        EXPECT_EQ(db.GetMapDefinitionForProgress(progress), &db.maps[map]) << progress;
    }
    // Init may run again (content reloaded) and numbers the same way.
    db.Init();
    EXPECT_EQ(db.levelCount(), 9);
    // With no maps there is nothing to fall back on, so the result is null, even without Init.
    EXPECT_EQ(GameDatabase().GetMapDefinitionForProgress(0), nullptr);
}

// Tests one map alone, without a database, by giving it its first level id directly.
TEST(GameDatabaseTest, MapProgressQueries) {
    MapDefinition map;
    map.levels.resize(5);
    // Five levels from 10 cover ids 10 to 14. The map is current for just those values, unlocked
    // from 10 on and completed from 15 on.
    map.Init(10);
    struct Case {
        int progress;
        bool current, unlocked, completed;
        int completedCount;
    };
    // The completed count is progress minus 10, held between 0 and 5: 12 gives 2, 99 gives 5. The
    // INT_MIN row guards against subtracting first, as INT_MIN - 10 overflows an int.
    const Case cases[] = {
        {9, false, false, false, 0},       {10, true, true, false, 0},      {12, true, true, false, 2},
        {14, true, true, false, 4},        {15, false, true, true, 5},      {99, false, true, true, 5},
        {INT_MIN, false, false, false, 0}, {INT_MAX, false, true, true, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map.IsCurrentMap(c.progress), c.current) << c.progress;
        EXPECT_EQ(map.IsUnlocked(c.progress), c.unlocked) << c.progress;
        EXPECT_EQ(map.IsCompleted(c.progress), c.completed) << c.progress;
        EXPECT_EQ(map.GetCompletedLevelCount(c.progress), c.completedCount) << c.progress;
    }
    EXPECT_EQ(map.GetLevelDesc(4), &map.levels[4]);
    EXPECT_EQ(map.GetLevelDesc(5), nullptr);
    EXPECT_EQ(map.GetLevelDesc(-1), nullptr);
    EXPECT_FALSE(map.levels[0].IsValid());  // no level definition
    // A definition alone is not enough for a valid level; it also needs a scene name, which this
    // one lacks.
    LevelDefinition unnamed;
    map.levels[0].levelDef = &unnamed;
    EXPECT_FALSE(map.levels[0].IsValid());
}

TEST(GameDatabaseTest, FactionColours) {
    GameDatabase db;
    const engine::Color expected[] = {
        {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1},       {1, 235 / 255.0f, 4 / 255.0f, 1},
        {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 0.6f, 0.3f, 1}, {0.2f, 0.6f, 1, 1}};
    // Ids 0 to 7 each have a colour of their own.
    for (int id = 0; id < 8; ++id) EXPECT_EQ(db.GetFactionColor(id), expected[id]) << id;
    // Ids on either side of the range, and the far-off 255, give white instead of reading outside
    // the colours.
    for (int id : {8, -1, 255}) EXPECT_EQ(db.GetFactionColor(id), engine::Color::white()) << id;
}

// Pins the rounding of discounted prices. Fractions are dropped, so 999 at 10 % is 899.1 and
// becomes 899, and a negative discount leaves the price unchanged. The INT_MAX row expects a
// multiple of 128, the spacing of floats of that size, so switching to double or integer
// arithmetic would change the results.
TEST(GameDatabaseTest, FinalCoinPriceInSinglePrecision) {
    struct Case {
        int price, discount, final;
    };
    for (const Case& c :
         {Case{2000, 20, 1599}, Case{1000, 25, 750}, Case{1000, 0, 1000}, Case{1000, -10, 1000},
          Case{999, 10, 899}, Case{500, 100, 0}, Case{0, 50, 0}, Case{INT_MAX, 1, 2126008704}}) {
        SkinDefinition skin;
        skin.coinPrice = c.price;
        skin.discountPercent = c.discount;
        EXPECT_EQ(skin.coinFinalPrice(), c.final) << c.price << " at " << c.discount << "%";
    }
}

// Goes through the ways a product becomes owned: having no price, belonging to an owned pack, a
// coin purchase or enough watched videos. Each sync starts afresh from the given user, where null
// stands for no records.
TEST(GameDatabaseTest, OwnershipFromTheUsersRecords) {
    GameDatabase db;
    // The reference is still used after the next pack is added, so skinPacks must keep its
    // elements in place as it grows.
    SkinPackDefinition& pack = db.skinPacks.emplace_back();
    pack.productName = "pack";
    pack.coinPrice = 500;
    SkinPackDefinition& freePack = db.skinPacks.emplace_back();
    freePack.productName = "free_pack";
    struct Skin {
        const char* name;
        int coinPrice, videoAdPrice, discount;
        SkinPackDefinition* pack;
    };
    // The skin "in_pack" has no price of its own, just like "free", but its pack costs 500 coins;
    // belonging to a pack has to stop it from counting as free.
    for (const Skin& s : {Skin{"free", 0, 0, 0, nullptr}, Skin{"in_pack", 0, 0, 0, &pack},
                          Skin{"coins", 300, 0, 0, nullptr}, Skin{"videos", 0, 3, 0, nullptr},
                          Skin{"gifted", 300, 0, 100, nullptr}, Skin{"either", 300, 2, 0, nullptr}}) {
        SkinDefinition& skin = db.skins.emplace_back();
        skin.productName = s.name;
        skin.coinPrice = s.coinPrice;
        skin.videoAdPrice = s.videoAdPrice;
        skin.discountPercent = s.discount;
        skin.pack = s.pack;
    }
    // Reads the state left by the latest sync, so a changed record shows only after syncing again.
    // The name must exist, as the result is used without a null check.
    auto owned = [&](const char* name) { return db.FindSkinByProductName(name)->purchased(); };

    db.SyncPurchasedToUser(nullptr);
    EXPECT_TRUE(owned("free"));
    EXPECT_TRUE(owned("gifted"));  // 100 % off: no coin price left
    EXPECT_FALSE(owned("in_pack"));
    EXPECT_FALSE(owned("coins"));
    EXPECT_TRUE(freePack.purchased());
    EXPECT_FALSE(pack.purchased());

    Stackfall::User user;
    // Upper case on purpose: the record must still match the product "pack".
    user.FindOrAddPurchasedProduct("PACK").purchasedWithCoins = true;
    user.FindOrAddPurchasedProduct("coins").purchasedWithCoins = true;
    // Two of the three videos needed, so the skin stays locked while its count of 2 is kept.
    user.AddWatchedVideoForProduct("videos", 2);
    // Here two videos are the full price, which is enough although the 300 coins were never paid.
    user.AddWatchedVideoForProduct("either", 2);
    db.SyncPurchasedToUser(&user);
    EXPECT_TRUE(pack.purchased());
    EXPECT_TRUE(owned("in_pack"));
    EXPECT_TRUE(owned("coins"));
    EXPECT_FALSE(owned("videos"));
    EXPECT_EQ(db.FindSkinByProductName("videos")->videoAdsWatched(), 2);
    EXPECT_TRUE(owned("either"));
    // Adds to the earlier two, reaching the three required.
    user.AddWatchedVideoForProduct("videos", 1);
    db.SyncPurchasedToUser(&user);
    EXPECT_TRUE(owned("videos"));
    // A fresh sync forgets what no record supports any more.
    db.SyncPurchasedToUser(nullptr);
    EXPECT_FALSE(owned("coins"));
    EXPECT_EQ(db.FindSkinByProductName("videos")->videoAdsWatched(), 0);
}

// A coin purchase on record outlasts later price changes. In the video-only row five videos are
// asked for and none was watched, so ownership can come from nothing but the purchase.
TEST(GameDatabaseTest, WhatWasPaidForStaysOwnedWhateverItsPriceToday) {
    struct Case {
        const char* what;
        int coinPrice, videoAdPrice, discount;
    };
    const Case cases[] = {{"now video-only", 0, 5, 0}, {"now 100 % off", 300, 0, 100}, {"now free", 0, 0, 0},
                          {"price unchanged", 300, 0, 0}};
    for (const Case& c : cases) {
        GameDatabase db;
        SkinPackDefinition& pack = db.skinPacks.emplace_back();
        pack.productName = "pack";
        pack.coinPrice = c.coinPrice;
        pack.videoAdPrice = c.videoAdPrice;
        pack.discountPercent = c.discount;
        SkinDefinition& skin = db.skins.emplace_back();
        skin.productName = "skin";
        skin.coinPrice = c.coinPrice;
        skin.videoAdPrice = c.videoAdPrice;
        skin.discountPercent = c.discount;
        // Has no price and no record of its own; it is owned through the pack.
        SkinDefinition& packed = db.skins.emplace_back();
        packed.productName = "packed";
        packed.pack = &pack;
        Stackfall::User user;
        user.FindOrAddPurchasedProduct("skin").purchasedWithCoins = true;
        user.FindOrAddPurchasedProduct("pack").purchasedWithCoins = true;
        db.SyncPurchasedToUser(&user);
        EXPECT_TRUE(skin.purchased()) << c.what;
        EXPECT_TRUE(pack.purchased()) << c.what;
        EXPECT_TRUE(packed.purchased()) << c.what;
    }
}

// Two skins whose names differ in case alone both match, and the first one added wins. A prefix
// such as "skin_re" does not match, and a pack lookup does not find skins.
TEST(GameDatabaseTest, ProductNamesMatchWithoutRegardToCase) {
    GameDatabase db;
    db.skins.emplace_back().productName = "Skin_Red";
    db.skins.emplace_back().productName = "skin_red";
    db.skinPacks.emplace_back().productName = "Pack_A";
    EXPECT_EQ(db.FindSkinByProductName("SKIN_RED"), &db.skins[0]);
    EXPECT_EQ(db.FindSkinByProductName("skin_re"), nullptr);
    EXPECT_EQ(db.FindSkinPackByProductName("pack_a"), &db.skinPacks[0]);
    EXPECT_EQ(db.FindSkinPackByProductName("Skin_Red"), nullptr);
}

// Supplies one working skin and three that cannot load, along with a default to fall back on.
class GameDatabaseSkinTest : public stackfall_test::RuntimeFixture {
protected:
    GameDatabaseSkinTest() {
        engine::Resources::Register("Test/Default", [] { return SkinTemplate("DefaultSkin"); });
        engine::Resources::Register("Test/Red", [] { return SkinTemplate("RedSkin"); });
        // Loads successfully but carries no PlayerSkin component, which must count as a failed
        // skin.
        engine::Resources::Register("Test/NotASkin", [] { return engine::GameObject::Create("Plain"); });
        db.defaultSkinPrefab = "Test/Default";
        // Become skin1 to skin4 in this order: a good path, an empty path, a path that is not
        // registered and an object that is not a skin.
        for (const char* path : {"Test/Red", "", "Test/Missing", "Test/NotASkin"}) {
            SkinDefinition& skin = db.skins.emplace_back();
            skin.productName = std::string("skin") + std::to_string(db.skins.size());
            skin.assetPath = path;
        }
    }
    // Registration is static and would outlive the fixture, so each path registered above is
    // removed again.
    ~GameDatabaseSkinTest() override {
        engine::Resources::Unregister("Test/Default");
        engine::Resources::Unregister("Test/Red");
        engine::Resources::Unregister("Test/NotASkin");
    }
    static engine::GameObject* SkinTemplate(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<PlayerSkin>();
        return go;
    }
    GameDatabase db;
};

TEST_F(GameDatabaseSkinTest, TemplatesFallBackToTheDefaultSkin) {
    PlayerSkin* red = db.LoadPlayerSkinPrefab("skin1");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->gameObject()->name(), "RedSkin");
    EXPECT_TRUE(log.entries().empty());

    // A null skin or an empty path counts as nothing chosen and gives a warning; a path that fails
    // to yield a skin gives an error naming it. Either way the default comes back with exactly one
    // log entry, so the error is not followed by the warning.
    struct Case {
        const SkinDefinition* skin;
        engine::LogLevel level;
        const char* message;
    };
    for (const Case& c : {Case{nullptr, engine::LogLevel::Warning, "Loading default skin!\n"},
                          Case{&db.skins[1], engine::LogLevel::Warning, "Loading default skin!\n"},
                          Case{&db.skins[2], engine::LogLevel::Error, "Can't load skin [Test/Missing]\n"},
                          Case{&db.skins[3], engine::LogLevel::Error, "Can't load skin [Test/NotASkin]\n"}}) {
        log.Clear();
        PlayerSkin* prefab = db.LoadPlayerSkinPrefab(c.skin);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->gameObject()->name(), "DefaultSkin");
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, c.level);
        EXPECT_EQ(log.entries()[0].message, c.message);
    }
    log.Clear();
    // An unknown product name ends like a null skin: default template and warning.
    EXPECT_EQ(db.LoadPlayerSkinPrefab("no such skin")->gameObject()->name(), "DefaultSkin");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Loading default skin!"));
}

// Calls by name and by definition each give a separate object, different from the shared template
// as well, though it keeps the template's name.
TEST_F(GameDatabaseSkinTest, InstancesAreNewCopiesOwnedByTheCaller) {
    PlayerSkin* first = db.CreateSkinInstance("skin1");
    PlayerSkin* second = db.CreateSkinInstance(&db.skins[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, db.LoadPlayerSkinPrefab("skin1"));
    EXPECT_EQ(first->gameObject()->name(), "RedSkin");
    // With the default unusable too, skin3's missing path has no fallback left, so callers must be
    // ready for null.
    db.defaultSkinPrefab = "Test/Nothing";
    EXPECT_EQ(db.CreateSkinInstance("skin3"), nullptr);
}

}  // namespace
