/*
 * Drives the ad manager against a simulated advert service whose outcome each test can choose.
 * Requests are answered over later runtime steps, so the tests issue a request, advance the clock
 * and then look at a journal of callbacks or at the state of the service. Video requests, banners
 * and initialisation are covered, including requests that are replaced, cancelled or retried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/AdvertService.h"
#include "framework/ads/AdManager.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::AdvertOutcome;
using OrvexGameUtils::AdManager;
using Journal = std::vector<std::string>;

class AdManagerTest : public stackfall_test::RuntimeFixture {
protected:
    AdManagerTest() {
        manager = Make("ads")->AddComponent<AdManager>();
        // Banners are enabled here so that the banner tests can show them; one test turns them off
        // again.
        manager->disableBannerAds = false;
    }
    void Init() {
        manager->InitAds();
        // Initialisation finishes over the following steps, not inside the call.
        Step(3);
    }
    // Each callback leaves one word in the journal, so both the order and the number of calls can
    // be compared.
    bool Request(AdManager::AdType type, bool skipAllowed) {
        return manager->ShowVideoAd(
            type, [this] { journal.push_back("success"); }, [this] { journal.push_back("failure"); },
            [this] { journal.push_back("start"); }, skipAllowed);
    }
    // Converts seconds to steps at 60 per second. Adding 0.5 makes the cast round to nearest: 2.5
    // s gives 150 steps.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::AdvertService& service = engine::AdvertService::Get();
    AdManager* manager = nullptr;
    Journal journal;
};

TEST_F(AdManagerTest, SkippedVideosSucceedOnlyWhereSkippingIsAllowed) {
    struct Case {
        AdvertOutcome outcome;
        AdManager::AdType type;
        bool skipAllowed;
        Journal expected;
    };
    // A video that fails to load never reports a start, while one that fails to show has already
    // done so. A skip counts as success only when the request allowed it.
    const Case cases[] = {
        {AdvertOutcome::Completes, AdManager::VideoAd, false, {"start", "success"}},
        {AdvertOutcome::Skipped, AdManager::VideoAd, false, {"start", "failure"}},
        {AdvertOutcome::Skipped, AdManager::Interstitial, true, {"start", "success"}},
        {AdvertOutcome::FailsToLoad, AdManager::InterstitialNoSkip, true, {"failure"}},
        {AdvertOutcome::FailsToShow, AdManager::VideoAd, false, {"start", "failure"}},
    };
    EXPECT_FALSE(Request(AdManager::VideoAd, false));  // not initialised: refused, nothing called
    Init();
    EXPECT_TRUE(manager->adsOn());
    // Even after initialisation, a request with null success and start callbacks is refused.
    EXPECT_FALSE(manager->ShowVideoAd(
        AdManager::VideoAd, nullptr, [] {}, nullptr, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(AdManager::GetAdId(c.type) + " " + std::string(engine::AdvertOutcomeName(c.outcome)));
        journal.clear();
        service.simulation.outcome = c.outcome;
        ASSERT_TRUE(Request(c.type, c.skipAllowed));
        Seconds(2.5f);
        EXPECT_EQ(journal, c.expected);
        // The current id is cleared once a video has been shown or has failed to show; a load
        // failure is exempt from this check.
        EXPECT_TRUE(manager->videoAdCurId().empty() || c.outcome == AdvertOutcome::FailsToLoad);
    }
    // A value outside the enumeration falls back to the rewarded id.
    EXPECT_EQ(AdManager::GetAdId(static_cast<AdManager::AdType>(9)), "Rewarded_Android");
}

TEST_F(AdManagerTest, AnswersForAReplacedOrCancelledRequestReachNobody) {
    Init();
    Request(AdManager::VideoAd, false);
    Step(1);
    Request(AdManager::Interstitial, true);  // replaces the video before it has loaded
    Seconds(2.5f);
    EXPECT_EQ(journal, (Journal{"start", "success"}));  // once, for the interstitial

    journal.clear();
    Request(AdManager::VideoAd, false);
    Step(3);  // loaded and showing
    // Drops the "start" already recorded, so whatever appears from here on would come from the
    // cancelled request.
    journal.clear();
    manager->CancelVideoAd();
    Seconds(2.5f);
    EXPECT_TRUE(journal.empty()) << journal[0];
}

TEST_F(AdManagerTest, ABannerAskedForBeforeInitialisationLoadsOnceItCompletes) {
    manager->ShowBanner(AdManager::TOP_CENTER);
    Step(1);
    // The request is only remembered for now, since no banner can load before initialisation.
    EXPECT_FALSE(service.bannerVisible());
    Init();
    Step(6);  // load, then show
    EXPECT_TRUE(service.bannerVisible());
    EXPECT_EQ(service.bannerPosition(), engine::BannerPosition::TopCenter);
    EXPECT_TRUE(log.Contains("banned loaded!"));

    manager->HideBanner();
    EXPECT_FALSE(service.bannerVisible());
    // Hiding keeps the banner loaded, which allows it to be shown again without a new load.
    EXPECT_TRUE(service.bannerLoaded());
    manager->ShowBanner(AdManager::OFF);
    Step(6);
    EXPECT_FALSE(service.bannerVisible());
    EXPECT_FALSE(manager->bannerVisible());
}

TEST_F(AdManagerTest, AStaleBannerIsLoadedAnewAndDisabledBannersNeverShow) {
    Init();
    manager->ShowBanner(AdManager::BOTTOM_CENTER);
    Step(6);
    manager->HideBanner();
    log.Clear();
    // The position differs from the one it was loaded with, yet the loaded banner is reused.
    manager->ShowBanner(AdManager::BOTTOM_LEFT);  // fresh: shown as loaded
    EXPECT_FALSE(log.Contains("start loading banner"));
    manager->HideBanner();
    // 601 steps of one second pass the ten-minute mark by a single second.
    Step(601, 1.0f);  // ten minutes later
    manager->ShowBanner(AdManager::BOTTOM_LEFT);
    EXPECT_TRUE(log.Contains("start loading banner"));
    Step(6);
    EXPECT_TRUE(service.bannerVisible());

    manager->HideBanner();
    manager->disableBannerAds = true;
    manager->ShowBanner(AdManager::BOTTOM_CENTER);
    Step(6);
    EXPECT_FALSE(service.bannerVisible());
}

TEST_F(AdManagerTest, AFailedInitialisationCanBeRetried) {
    service.simulation.initFails = true;
    manager->InitAds();
    manager->InitAds();  // already in progress
    Step(3);
    EXPECT_TRUE(manager->adsFailed());
    EXPECT_FALSE(manager->adsOn());
    // Two calls but one error: the second call did not start another attempt.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    service.simulation.initFails = false;
    // The earlier failure must not block a new attempt, and success clears the failed flag.
    Init();
    EXPECT_TRUE(manager->adsOn());
    EXPECT_FALSE(manager->adsFailed());
}

}  // namespace
