/*
 * Checks the panel that lists the maps: what its rows show for a given progress, that they are
 * built once, and which map opens when a row or the back button is pressed. OpenList goes through
 * the map screen and waits out the panel's slide, so tests begin with the list at rest. Closing
 * slides as well, which is why several tests look right after a press and again SLIDE seconds
 * later.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuTestFixture.h"
#include "game/app/MainMenu.h"
#include "game/app/MapListItem.h"
#include "game/app/MapScreen.h"
#include "game/app/MapUI.h"

namespace {

using engine::SceneDriver;

constexpr float SLIDE = 0.5f;  // longer than the panel's slide

class MapListScreenTest : public stackfall_test::MenuTestFixture {
protected:
    // Opens the list with the given number of completed levels. A failed ASSERT returns from this
    // helper alone; the calling test goes on with the failure recorded.
    void OpenList(int progress) {
        SaveProfile(progress);
        Start();
        EnterMap();
        ASSERT_TRUE(driver.Press(TO_MAP_LIST));
        driver.Seconds(SLIDE);
    }
    // What a row shows: "current" frame, locked or unlocked, and the progress label when shown.
    std::string Row(const std::string& displayName) {
        const std::string path = RowPath(displayName);
        if (!driver.IsActive(path)) return "hidden";
        // A leading asterisk stands for the frame, on locked and unlocked rows alike. The current
        // map with two levels done reads "*Canyon Crossing 2 / 5", a locked one "locked Sky
        // Fortress".
        std::string state = driver.IsActive(path + "/Selection") ? "*" : "";
        if (driver.IsActive(path + "/Locked")) {
            // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
            // returns a value.
            EXPECT_FALSE(driver.IsActive(path + "/Unlocked"));
            return state + "locked " + driver.ReadText(path + "/Locked/Name");
        }
        state += driver.ReadText(path + "/Unlocked/Name");
        if (driver.IsActive(path + "/Unlocked/Progress/Label")) {
            state += " " + driver.ReadText(path + "/Unlocked/Progress/Label");
        }
        return state;
    }
};

TEST_F(MapListScreenTest, RowsShowEachMapsProgressAndMarkTheCurrentOne) {
    struct Case {
        int progress;
        const char* meadows;
        const char* canyon;
        const char* fortress;
    };
    // Progress 7 is the first map's five levels plus two of the second. At 15 all three maps are
    // complete, so no row has the asterisk.
    const Case cases[] = {
        {0, "*Brick Meadows 0 / 5", "locked Canyon Crossing", "locked Sky Fortress"},
        {7, "Brick Meadows 5 / 5", "*Canyon Crossing 2 / 5", "locked Sky Fortress"},
        {15, "Brick Meadows 5 / 5", "Canyon Crossing 5 / 5", "Sky Fortress 5 / 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        OpenList(c.progress);
        EXPECT_TRUE(driver.IsActive(MAP_LIST));
        EXPECT_FALSE(driver.IsActive(MAP));
        EXPECT_EQ(Row("Brick Meadows"), c.meadows);
        EXPECT_EQ(Row("Canyon Crossing"), c.canyon);
        EXPECT_EQ(Row("Sky Fortress"), c.fortress);
    }
    // Unlocked rows carry the map's picture.
    auto* row = SceneDriver::Get(RowPath("Brick Meadows"))->GetComponent<Stackfall::UI::MapListItem>();
    EXPECT_NE(row->unlockedImage->sprite, nullptr);
}

TEST_F(MapListScreenTest, RowsAreMadeOnceAndTheHiddenTemplateStays) {
    OpenList(0);
    // The second opening is what would expose duplicates: three more rows would make seven
    // children instead of four.
    ASSERT_TRUE(driver.Press(MAP_LIST_BACK));
    driver.Seconds(SLIDE);
    EXPECT_TRUE(driver.IsActive(MAP));
    ASSERT_TRUE(driver.Press(TO_MAP_LIST));
    driver.Seconds(SLIDE);
    engine::Transform* rows = SceneDriver::Get(MAP_ROWS)->transform();
    EXPECT_EQ(rows->childCount(), 4);  // the template and one row per map
    EXPECT_FALSE(driver.IsActive(std::string(MAP_ROWS) + "/MapItemTemplate"));
    // The rows are stacked from the top down.
    const float first = SceneDriver::ScreenCenterOf(SceneDriver::Get(RowPath("Brick Meadows"))).y;
    const float second = SceneDriver::ScreenCenterOf(SceneDriver::Get(RowPath("Canyon Crossing"))).y;
    EXPECT_GT(first, second);
}

TEST_F(MapListScreenTest, PickingARowSlidesTheListAwayAndOpensThatMap) {
    OpenList(7);
    ASSERT_TRUE(driver.Press(RowPath("Brick Meadows")));
    EXPECT_EQ(app()->systemSoundSource->clip, app()->okSound);
    EXPECT_TRUE(driver.IsActive(MAP_LIST));  // still sliding
    driver.Seconds(SLIDE);
    EXPECT_FALSE(driver.IsActive(MAP_LIST));
    EXPECT_TRUE(driver.IsActive(MapPath(MEADOWS)));
    // Progress 7 opened the second map first, so its picture has to be gone once the first map is
    // picked.
    EXPECT_FALSE(driver.Exists(MapPath(CANYON)));
}

TEST_F(MapListScreenTest, ALockedMapOpensWithEveryMarkerLocked) {
    OpenList(2);
    ASSERT_TRUE(driver.Press(RowPath("Sky Fortress")));
    // The blocked sound does not refuse the press here: the locked map still opens for viewing.
    EXPECT_EQ(app()->systemSoundSource->clip, app()->blockedSound);
    driver.Seconds(SLIDE);
    ASSERT_TRUE(driver.IsActive(MapPath(FORTRESS)));
    for (int level = 1; level <= 5; ++level) {
        EXPECT_TRUE(driver.IsActive(MarkerPath(FORTRESS, level) + "/Locked")) << level;
    }
    EXPECT_FALSE(app()->mainMenu->mapScreen->levelMap->curLevelHighlight->activeInHierarchy());
}

TEST_F(MapListScreenTest, BackSlidesOutAndReturnsToTheProgressMap) {
    OpenList(7);
    ASSERT_TRUE(driver.Press(MAP_LIST_BACK));
    EXPECT_TRUE(driver.IsActive(MAP_LIST));
    driver.Seconds(SLIDE);
    EXPECT_FALSE(driver.IsActive(MAP_LIST));
    EXPECT_TRUE(driver.IsActive(MapPath(CANYON)));
}

TEST_F(MapListScreenTest, TheListSlidesOnRealTimeWhileGameTimeIsFrozen) {
    OpenList(0);
    ASSERT_TRUE(driver.Press(MAP_LIST_BACK));
    // Time stops after the press, while the panel still has to slide out. A slide driven by scaled
    // time would stand still and the map would not appear.
    engine::Time::SetTimeScale(0.0f);
    driver.Seconds(SLIDE);
    EXPECT_TRUE(driver.IsActive(MAP));
}

}  // namespace
