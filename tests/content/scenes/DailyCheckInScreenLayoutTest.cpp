/*
 * Checks the table of daily rewards, the validation that guards it and the screen built from it,
 * without running the menus. The same tile list goes through Validate, which returns the errors as
 * text, and through Build, which returns null and leaves the parent without children if there are
 * errors. A separate test covers the text format of reward amounts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/DailyCheckInScreenLayout.h"
#include "engine/core/GameObject.h"
#include "game/app/DailyCheckInScreen.h"
#include "game/app/DailyRewardItem.h"
#include "support/RuntimeFixture.h"

namespace {

using Layout = Stackfall::DailyCheckInScreenLayout;
using Tiles = std::vector<Layout::Tile>;

class DailyCheckInScreenLayoutTest : public stackfall_test::RuntimeFixture {};

TEST_F(DailyCheckInScreenLayoutTest, TheGamesRewardsCoverEachDayOnceAndRiseToTheLargestSeventh) {
    const Tiles& rewards = Layout::Rewards();
    EXPECT_TRUE(Layout::Validate(rewards).empty());
    ASSERT_EQ(rewards.size(), 7u);
    // Steps of exactly one across seven valid days leave only 0 to 6 in order, and strictly rising
    // coins make the last day the largest.
    for (size_t i = 1; i < rewards.size(); ++i) {
        EXPECT_EQ(rewards[i].day, rewards[i - 1].day + 1);
        EXPECT_GT(rewards[i].coins, rewards[i - 1].coins) << "day " << rewards[i].day;
    }

    auto* root = engine::GameObject::Create("Menu");
    Stackfall::UI::DailyCheckInScreen* screen = Layout::Build(root);
    ASSERT_NE(screen, nullptr);
    // Called by hand, since no menu runs here to initialise the screen.
    screen->InitComponent();
    ASSERT_EQ(screen->rewardItems.size(), 7u);
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(screen->rewardItems[static_cast<size_t>(day)]->day, day);
        EXPECT_EQ(screen->rewardItems[static_cast<size_t>(day)]->dailyCheckInScreen.Get(), screen);
    }
}

TEST_F(DailyCheckInScreenLayoutTest, TilesThatAreNotDaysZeroToSixOnceEachOrPayNothingAreRefusedAndNotBuilt) {
    const Tiles good = Layout::Rewards();
    // Copies the good list and swaps a single tile, so each case differs from valid input in one
    // place.
    auto with = [&](size_t index, Layout::Tile tile) {
        Tiles tiles = good;
        tiles[index] = tile;
        return tiles;
    };
    Tiles missing = good;
    missing.pop_back();
    Tiles extra = good;
    extra.push_back({3, 50});
    struct Case {
        const char* name;
        Tiles tiles;
        std::vector<std::string> errors;
    };
    // Errors about given tiles come first, then the missing days in order. Replacing day 6 by day
    // 7 therefore gives two errors: 7 is out of range, and 6 is no longer covered.
    const std::vector<Case> cases = {
        {"a day missing", missing, {"tiles: day 6: missing"}},
        {"a day twice", extra, {"tiles: day 3: given twice"}},
        {"a day out of the week", with(6, {7, 900}),
         {"tiles: day 7: not a day of the week of rewards (0-6)", "tiles: day 6: missing"}},
        {"a negative day", with(0, {-1, 900}),
         {"tiles: day -1: not a day of the week of rewards (0-6)", "tiles: day 0: missing"}},
        {"a reward of 0", with(2, {2, 0}), {"tiles: day 2: reward 0 is not above 0"}},
        {"a reward below 0", with(5, {5, -20}), {"tiles: day 5: reward -20 is not above 0"}},
        {"no tiles", {}, {"tiles: day 0: missing", "tiles: day 1: missing", "tiles: day 2: missing",
                          "tiles: day 3: missing", "tiles: day 4: missing", "tiles: day 5: missing",
                          "tiles: day 6: missing"}},
    };
    auto* root = engine::GameObject::Create("Menu");
    for (const Case& c : cases) {
        EXPECT_EQ(Layout::Validate(c.tiles), c.errors) << c.name;
        EXPECT_EQ(Layout::Build(root, c.tiles), nullptr) << c.name;
        // The cases share one parent, so a child left by a refused build would also fail the cases
        // after it.
        EXPECT_EQ(root->transform()->childCount(), 0) << c.name;
    }
    // The cases list 1 + 1 + 2 + 2 + 1 + 1 + 7 = 15 errors, so each is logged once although both
    // Validate and Build see it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 15);
}

TEST(DailyCheckInScreenFormat, AmountsGroupThousandsWithCommas) {
    struct Case {
        int coins;
        const char* text;
    };
    // Zero takes a plus sign, the first comma comes at 1000, and a minus sign does not count as a
    // digit when grouping.
    for (const Case& c : {Case{0, "+0"}, Case{7, "+7"}, Case{999, "+999"}, Case{1000, "+1,000"},
                          Case{1500, "+1,500"}, Case{123456, "+123,456"}, Case{1234567, "+1,234,567"},
                          Case{-1500, "-1,500"}}) {
        EXPECT_EQ(Stackfall::UI::DailyCheckInScreen::FormatRewardAmount(c.coins), c.text);
    }
}

}  // namespace
