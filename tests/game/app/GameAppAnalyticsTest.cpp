/*
 * Checks how event parameters are gathered and sent, and that the app copes without a profile.
 * Parameters come from earlier AddAnalyticsParam calls and from the name and value pairs given to
 * SendAnalytics, which adds the version, queues the event and empties the dictionary.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/services/Analytics.h"
#include "game/app/GameApp.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Analytics;
using Stackfall::GameApp;

class GameAppAnalyticsTest : public stackfall_test::RuntimeFixture {
protected:
    GameAppAnalyticsTest() {
        engine::GameObject* go = Make("root");
        go->SetActive(false);  // not started: the parameter rules need no profile
        app = go->AddComponent<GameApp>();
    }
    // Call only after something was sent, since back() on an empty queue is undefined.
    const Analytics::Parameters& LastEvent() const { return Analytics::Get().queued().back().parameters; }
    GameApp* app = nullptr;
};

TEST_F(GameAppAnalyticsTest, EmptyNamesAndNoneValuesAreLeftOutAndTheDictionaryEmptiesAfterSending) {
    app->ClearAnalyticsParams();
    app->AddAnalyticsParam("", 5);
    app->AddAnalyticsParam("Skipped", nullptr);
    // The arguments after the event name are read in pairs, so 9.5f belongs to the empty name and
    // is dropped with it.
    app->SendAnalytics("Level Failed", "Match.Level", 3, "", 9.5f, "Player.Dead", true);
    ASSERT_EQ(Analytics::Get().queued().size(), 1u);
    EXPECT_EQ(Analytics::Get().queued()[0].name, "Level Failed");
    EXPECT_EQ(LastEvent(),
              (Analytics::Parameters{
                  {"Game.Ver", engine::Application::version()}, {"Match.Level", 3}, {"Player.Dead", true}}));
    EXPECT_TRUE(app->analyticsParams.empty());
}

TEST_F(GameAppAnalyticsTest, ValuesPassedToSendReplaceEarlierOnesOfTheSameName) {
    app->AddAnalyticsParam("Level", 1);
    // The version is written at sending time, so it replaces this value.
    app->AddAnalyticsParam("Game.Ver", "stale");
    app->AddAnalyticsParam("Extra", "kept");
    app->SendAnalytics("Level Start", "Level", 2);
    EXPECT_EQ(LastEvent(),
              (Analytics::Parameters{
                  {"Game.Ver", engine::Application::version()}, {"Level", 2}, {"Extra", "kept"}}));
}

TEST_F(GameAppAnalyticsTest, WithoutAProfileSwitchesAndBannersDoNothing) {
    // With no user to hold the settings, these calls only have to return without harm.
    app->SetSoundOn(false);
    app->SetMusicOn(false);
    EXPECT_EQ(app->user(), nullptr);
    EXPECT_FALSE(app->AreAdsEnabled());
    app->ShowBannerAd(OrvexGameUtils::AdManager::BOTTOM_CENTER);
    app->HideBannerAd();
    app->SaveGame();
    EXPECT_EQ(app->PlaySystemSoundEffect(app->okSound), nullptr);
}

}  // namespace
