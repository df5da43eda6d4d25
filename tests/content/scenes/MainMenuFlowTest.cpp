/*
 * Drives the menus from the title screen to the progress map, the ranking page and the banner, and
 * checks what is drawn. A test that needs progress writes a profile first, then calls Start to
 * load the scene and usually EnterMap to press play. The saved level is the number of completed
 * levels, and it decides which map opens and how its markers look. The helpers turn a map's five
 * markers and its highlight into short strings, so a whole map compares in one line.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuTestFixture.h"
#include "engine/core/Application.h"
#include "engine/services/AdvertService.h"
#include "engine/services/Analytics.h"
#include "game/app/MainMenu.h"
#include "game/app/MapLevelMarker.h"
#include "game/app/MapScreen.h"
#include "game/app/MapUI.h"

namespace {

using engine::Analytics;
using engine::AnalyticsValue;
using engine::SceneDriver;

class MainMenuFlowTest : public stackfall_test::MenuTestFixture {
protected:
    // The marker's state as drawn: which of its three backgrounds shows.
    std::string MarkerState(const std::string& map, int level) {
        const std::string path = MarkerPath(map, level);
        const bool completed = driver.IsActive(path + "/Completed");
        const bool current = driver.IsActive(path + "/Current");
        const bool locked = driver.IsActive(path + "/Locked");
        // The three flags add up as integers, so no background at all and several at once both
        // give "mixed" instead of passing for a valid state.
        if (completed + current + locked != 1) return "mixed";
        return completed ? "done" : current ? "current" : "locked";
    }
    // Joins the first letter of each marker's state with its level number. With two levels done on
    // the first map the result is "d1 d2 c3 l4 l5".
    std::string MarkerStates(const std::string& map) {
        std::string states;
        for (int level = 1; level <= 5; ++level) {
            const auto* marker =
                SceneDriver::Get(MarkerPath(map, level))->GetComponent<Stackfall::UI::MapLevelMarker>();
            const std::string& s = MarkerState(map, level);
            // globalLevelId counts from 0 across the maps, so the first marker of the second map
            // holds 5 and prints as 6. The loop index restarts at 1 on each map and only picks the
            // object.
            states += (level > 1 ? " " : "") + s.substr(0, 1) + std::to_string(marker->globalLevelId + 1);
        }
        return states;
    }
    // The marker the highlight sits on, or "hidden".
    std::string Highlighted() {
        Stackfall::UI::MapUI* map = app()->mainMenu->mapScreen->levelMap.Get();
        engine::GameObject* highlight = map ? map->curLevelHighlight.Get() : nullptr;
        // A map not yet built, a missing highlight and an inactive one all read as "hidden".
        if (!highlight || !highlight->activeInHierarchy()) return "hidden";
        // The highlight is a child of the marker it marks, so the parent's name tells which one.
        // That name counts within the map: level 6 reads "Level-1".
        return highlight->transform()->parent()->gameObject()->name();
    }
};

TEST_F(MainMenuFlowTest, StartUpLoadsTheProfileAndShowsTheTitleScreen) {
    SaveProfile(3, "Ann");
    Start();
    ASSERT_NE(app(), nullptr);
    EXPECT_EQ(user().level, 3);
    EXPECT_TRUE(app()->IsRunning());
    EXPECT_EQ(app()->GetSubState(), app()->mainMenu.Get());
    EXPECT_TRUE(driver.IsActive(TITLE));
    EXPECT_FALSE(driver.IsActive(MAP));
    EXPECT_FALSE(driver.IsActive(MAP_LIST));
    EXPECT_FALSE(driver.IsActive(RANKING));
    EXPECT_EQ(driver.ReadText(NAME_FIELD), "Ann");
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // The root outlives level scenes.
    EXPECT_EQ(app()->gameObject()->scene(), &runtime->dontDestroyOnLoadScene());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MainMenuFlowTest, PlayWithAnEmptyNameStoresTheDefaultSendsStartGameAndShowsTheProgressMap) {
    Start();
    driver.Type(NAME_FIELD, "");
    EnterMap();

    EXPECT_EQ(user().playerName, "Player");
    EXPECT_EQ(driver.ReadText(NAME_FIELD), "Player");
    const auto& queued = Analytics::Get().queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].name, "StartGame");
    // The whole set is compared, so a missing, changed or additional parameter fails. Progress is
    // 0 because no profile was saved.
    EXPECT_EQ(queued[0].parameters,
              (Analytics::Parameters{
                  {"Game.Ver", engine::Application::version()}, {"User.Coins", 0}, {"User.Progress", 0}}));
    EXPECT_TRUE(app()->analyticsParams.empty());

    EXPECT_FALSE(driver.IsActive(TITLE));
    EXPECT_TRUE(driver.IsActive(MAP));
    EXPECT_TRUE(driver.IsActive(MapPath(MEADOWS)));
    EXPECT_EQ(MarkerStates(MEADOWS), "c1 l2 l3 l4 l5");
    EXPECT_EQ(Highlighted(), "Level-1");
    // A locked marker's number is hidden, the current one's shown.
    EXPECT_TRUE(driver.IsActive(MarkerPath(MEADOWS, 1) + "/Id"));
    EXPECT_EQ(driver.ReadText(MarkerPath(MEADOWS, 1) + "/Id"), "1");
    EXPECT_FALSE(driver.IsActive(MarkerPath(MEADOWS, 2) + "/Id"));
}

TEST_F(MainMenuFlowTest, ATypedNameIsKeptAndGoingBackShowsItOnTheTitle) {
    Start();
    driver.Type(NAME_FIELD, "Zed");
    EnterMap();
    EXPECT_EQ(user().playerName, "Zed");
    ASSERT_TRUE(driver.Press(MAP_BACK));
    EXPECT_TRUE(driver.IsActive(TITLE));
    EXPECT_FALSE(driver.IsActive(MAP));
    EXPECT_EQ(driver.ReadText(NAME_FIELD), "Zed");
}

TEST_F(MainMenuFlowTest, TheMapOfTheProgressIsChosenWhenNoneIsGiven) {
    struct Case {
        int progress;
        const char* map;
        const char* markers;
        const char* highlight;
    };
    // Each map has five levels. Progress 14 completes two maps and four levels of the third, so
    // level 15 is current, on the third map's marker 5.
    const Case cases[] = {
        {2, MEADOWS, "d1 d2 c3 l4 l5", "Level-3"},
        // The last level of a map done: the next map, its first level current.
        {5, CANYON, "c6 l7 l8 l9 l10", "Level-1"},
        {14, FORTRESS, "d11 d12 d13 d14 c15", "Level-5"},
        // Beyond the last level: the last map, all completed, no highlight.
        {15, FORTRESS, "d11 d12 d13 d14 d15", "hidden"},
        {40, FORTRESS, "d11 d12 d13 d14 d15", "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // The old runtime is destroyed before the new one is built, so the two never exist
        // together. The data folder belongs to the fixture and stays, so SaveProfile replaces the
        // profile of the previous case.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        SaveProfile(c.progress);
        Start();
        EnterMap();
        EXPECT_TRUE(driver.IsActive(MapPath(c.map)));
        EXPECT_EQ(MarkerStates(c.map), c.markers);
        EXPECT_EQ(Highlighted(), c.highlight);
    }
}

TEST_F(MainMenuFlowTest, LockedMarkersRefuseAndUnlockedOnesAskForTheirLevel) {
    SaveProfile(1);
    Start();
    EnterMap();
    // Compared by identity below: the clip held by the system source tells a refusal from an
    // acceptance.
    auto* blocked = app()->blockedSound.get();
    auto* ok = app()->okSound.get();

    ASSERT_TRUE(driver.Press(MarkerPath(MEADOWS, 4)));
    EXPECT_EQ(app()->systemSoundSource->clip.get(), blocked);
    EXPECT_FALSE(log.Contains("Invalid level desc"));
    EXPECT_TRUE(driver.IsActive(MAP));

    ASSERT_TRUE(driver.Press(MarkerPath(MEADOWS, 2)));  // the current level
    EXPECT_EQ(app()->systemSoundSource->clip.get(), ok);
    // The level loads below the map, which stays until the match replaces it.
    EXPECT_FALSE(log.Contains("Invalid level desc"));
    EXPECT_TRUE(driver.IsActive("GameRoot/UI/LevelLoader"));
    EXPECT_TRUE(driver.IsActive(MAP));
}

TEST_F(MainMenuFlowTest, ReopeningTheMapReplacesItsPicture) {
    Start();
    EnterMap();
    ASSERT_TRUE(driver.Press(MAP_BACK));
    EnterMap();
    Step(1);
    engine::Transform* root = SceneDriver::Get(MAP_ROOT)->transform();
    // Two children would mean that the picture from the first visit was left under the root when
    // the map opened again.
    EXPECT_EQ(root->childCount(), 1);
    EXPECT_TRUE(driver.IsActive(MapPath(MEADOWS)));
}

TEST_F(MainMenuFlowTest, TheRankingPageShowsTheProfile) {
    SaveProfile(7, "Ann");
    Start();
    // Coins go to the live user after Start, not into the saved file, and come from two sources so
    // the page can show them apart: 400 earned and 50 bonus make 450.
    user().AddCoins(400, Stackfall::CoinSource::Earned);
    user().AddCoins(50, Stackfall::CoinSource::Bonus);
    EnterMap();
    ASSERT_TRUE(driver.Press(TO_RANKING));
    EXPECT_TRUE(driver.IsActive(RANKING));
    EXPECT_FALSE(driver.IsActive(MAP));
    const std::string list = RANKING_LIST;
    EXPECT_EQ(driver.ReadText(list + "/PlayerName"), "Ann");
    // Seven completed levels fill the first map's five and leave two, so the page names the second
    // map and reads "2 / 5".
    EXPECT_EQ(driver.ReadText(list + "/LevelsCleared/Value"), "7");
    EXPECT_EQ(driver.ReadText(list + "/CurrentMap/Value"), "Canyon Crossing");
    EXPECT_EQ(driver.ReadText(list + "/MapProgress/Value"), "2 / 5");
    EXPECT_EQ(driver.ReadText(list + "/CoinsEarned/Value"), "400");
    EXPECT_EQ(driver.ReadText(list + "/BonusCoins/Value"), "50");
    EXPECT_EQ(driver.ReadText(list + "/Coins/Value"), "450");
    ASSERT_TRUE(driver.Press(RANKING_BACK));
    EXPECT_TRUE(driver.IsActive(MAP));
    EXPECT_FALSE(driver.IsActive(RANKING));
}

TEST_F(MainMenuFlowTest, TheTitleScreenShowsTheBannerAtTheBottomUntilItExits) {
    Start();
    driver.Seconds(0.3f);  // adverts initialise, the banner loads and shows
    engine::AdvertService& adverts = engine::AdvertService::Get();
    EXPECT_TRUE(app()->ads->adsOn());
    EXPECT_TRUE(adverts.bannerVisible());
    EXPECT_EQ(adverts.bannerPosition(), engine::BannerPosition::BottomCenter);
    EnterMap();
    // The banner has to be hidden by the time the map is up; after going back it gets 0.2 seconds
    // to show again.
    EXPECT_FALSE(adverts.bannerVisible());
    ASSERT_TRUE(driver.Press(MAP_BACK));
    driver.Seconds(0.2f);
    EXPECT_TRUE(adverts.bannerVisible());
}

TEST_F(MainMenuFlowTest, EveryMapButtonCanBePressedAndNoneSaysSoon) {
    Start();
    EnterMap();
    // Paths are relative to the map screen. The checks do not stop the loop, and a failure prints
    // the button's name, so one run reports all the buttons that fail.
    for (const char* button : {"BottomBar/MapListButton", "BottomBar/RankingButton", "BottomBar/ShopButton",
                               "BottomBar/SkinButton", "BottomBar/GiftButton", "TopBar/SettingsButton",
                               "TopBar/BackButton"}) {
        const std::string path = std::string(MAP) + "/" + button;
        EXPECT_TRUE(driver.IsPressable(path)) << button;
        EXPECT_FALSE(driver.Exists(path + "/SoonTag")) << button;
    }
    // A fresh profile can claim its first daily gift: the dot says so.
    EXPECT_TRUE(driver.IsActive(std::string(MAP) + "/BottomBar/GiftButton/NotificationDot"));
}

}  // namespace
