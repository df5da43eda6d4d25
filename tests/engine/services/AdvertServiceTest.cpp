/*
 * Drives the simulated advert service frame by frame and checks what its listeners hear and in
 * which order. A test makes its requests, steps the runtime so the delayed answers can arrive, and
 * compares a journal of strings with the expected sequence. The `simulation` settings of the
 * service decide whether initialising, loading and showing succeed. The normal order of calls is
 * initialise, load, show, with frames stepped in between, and some tests break that order to pin
 * the resulting error. The later tests cover the banner, the objects the service puts on the
 * screen, and the text names of outcomes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/render/Screen.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::AdvertOutcome;
using engine::AdvertService;
using engine::ShowCompletionState;
using Journal = std::vector<std::string>;

constexpr const char* REWARDED = "Rewarded_Android";
constexpr const char* INTERSTITIAL = "Interstitial_Android";
constexpr const char* BANNER = "Banner_Android";

// Writes each notification with the frame it came in.
class Recorder : public engine::AdvertListener {
public:
    void OnInitializationComplete() override { Note("init"); }
    void OnInitializationFailed(engine::AdvertInitError, const std::string&) override { Note("init-failed"); }
    void OnAdLoaded(const std::string& id) override { Note("loaded " + id); }
    void OnAdFailedToLoad(const std::string& id, engine::AdvertLoadError, const std::string&) override {
        Note("load-failed " + id);
    }
    void OnShowStart(const std::string& id) override { Note("start " + id); }
    void OnShowClick(const std::string& id) override { Note("click " + id); }
    // The error is written as its number, so the expectations below pin the enumerator values: 1
    // before initialisation, 2 when the placement is not loaded, 3 when the simulation makes the
    // show fail, 5 while another advert is showing.
    void OnShowFailure(const std::string& id, engine::AdvertShowError error, const std::string&) override {
        Note("show-failed " + id + " " + std::to_string(static_cast<int>(error)));
    }
    void OnShowComplete(const std::string& id, ShowCompletionState state) override {
        Note(std::string(state == ShowCompletionState::Completed ? "completed " : "skipped ") + id);
    }
    void Note(const std::string& what) { journal.push_back(what); }
    Journal journal;
};

// A listener that is also a component and so goes away with its game object, which a plain
// `Recorder` member cannot do.
class ListenerComponent : public engine::Cloneable<ListenerComponent, engine::Behaviour>, public Recorder {};

class AdvertServiceTest : public stackfall_test::RuntimeFixture {
protected:
    // Bound after the `RuntimeFixture` base has been constructed, so `Get()` already finds
    // whatever that base sets up.
    AdvertService& ads = AdvertService::Get();
    Recorder listener;

    // Leaves the service initialised and the journal empty. It steps exactly the notification
    // delay so that "init" has arrived before the clear; with fewer frames it would turn up later
    // in a test's own journal.
    void Init() {
        ads.Initialize("1234567", false, &listener);
        Step(ads.simulation.notifyDelayFrames);
        listener.journal.clear();
    }
    // Seconds of frames, on unscaled time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(AdvertServiceTest, ByDefaultAnAdvertLoadsAndCompletesAfterTwoSecondsEvenWhileTimeIsFrozen) {
    ads.Initialize("1234567", false, &listener);
    // One frame short of the delay, so the single step further down has to be the one that
    // delivers the answer.
    Step(ads.simulation.notifyDelayFrames - 1);
    EXPECT_TRUE(listener.journal.empty());  // answers never come in the frame of the request
    Step(1);
    EXPECT_EQ(listener.journal, Journal{"init"});
    EXPECT_TRUE(ads.isInitialized());

    engine::Time::SetTimeScale(0.0f);  // a paused match
    ads.Load(REWARDED, &listener);
    // The fixed three frames used here and below have to cover `notifyDelayFrames`; a longer delay
    // needs larger steps in these tests.
    Step(3);
    EXPECT_TRUE(ads.IsLoaded(REWARDED));
    ads.Show(REWARDED, &listener);
    // The placement counts as showing straight after the call, before any frame has run.
    EXPECT_EQ(ads.showingPlacement(), REWARDED);
    // 1.9 s stops just before the end, so the start has been reported and the completion has not.
    // The next 0.2 s brings the total to 2.1 s, which leaves a few frames after the two-second
    // mark for the last notification.
    StepSeconds(1.9f);
    EXPECT_EQ(listener.journal, (Journal{"init", "loaded Rewarded_Android", "start Rewarded_Android"}));
    EXPECT_GT(ads.showSecondsLeft(), 0.0f);
    StepSeconds(0.2f);
    EXPECT_EQ(listener.journal.back(), "completed Rewarded_Android");
    EXPECT_TRUE(ads.showingPlacement().empty());
    EXPECT_FALSE(ads.IsLoaded(REWARDED));  // shown once; the next show needs a new load
}

TEST_F(AdvertServiceTest, EachOutcomeEndsAsTheProviderWouldReportIt) {
    struct Case {
        AdvertOutcome outcome;
        Journal expected;
    };
    const Case cases[] = {
        {AdvertOutcome::Completes,
         {"loaded Interstitial_Android", "start Interstitial_Android", "completed Interstitial_Android"}},
        {AdvertOutcome::Skipped,
         {"loaded Interstitial_Android", "start Interstitial_Android", "skipped Interstitial_Android"}},
        {AdvertOutcome::FailsToLoad, {"load-failed Interstitial_Android"}},
        {AdvertOutcome::FailsToShow, {"loaded Interstitial_Android", "show-failed Interstitial_Android 3"}},
    };
    // Initialised once for the whole table; the cases then share one service, and the journal is
    // emptied at the top of each round.
    Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::AdvertOutcomeName(c.outcome)));
        listener.journal.clear();
        ads.simulation.outcomeByPlacement[INTERSTITIAL] = c.outcome;
        ads.Load(INTERSTITIAL, &listener);
        Step(3);
        // The show is skipped when the load failed. Asking anyway would add a "show-failed" entry
        // to the FailsToLoad case, because showing a placement that is not loaded is an error of
        // its own.
        if (ads.IsLoaded(INTERSTITIAL)) ads.Show(INTERSTITIAL, &listener);
        // 2.2 s is longer than an advert lasts, so the screen is free again for the next case. An
        // advert still showing would make the following show fail with error 5.
        StepSeconds(2.2f);
        EXPECT_EQ(listener.journal, c.expected);
    }
    // The override is for its placement only.
    listener.journal.clear();
    ads.Load(REWARDED, &listener);
    Step(3);
    EXPECT_EQ(listener.journal, Journal{"loaded Rewarded_Android"});
}

TEST_F(AdvertServiceTest, RequestsOutOfOrderFail) {
    ads.Load(REWARDED, &listener);  // before initialisation
    ads.Show(REWARDED, &listener);
    Step(3);
    // Both failures come through the listener, in the order of the requests, and not as a result
    // of the calls themselves.
    EXPECT_EQ(listener.journal, (Journal{"load-failed Rewarded_Android", "show-failed Rewarded_Android 1"}));
    // `Init` also clears the journal, so the two failures above do not appear in the next
    // comparison.
    Init();
    ads.Show(REWARDED, &listener);  // never loaded
    ads.Load("Nowhere", &listener);
    Step(3);
    EXPECT_EQ(listener.journal, (Journal{"show-failed Rewarded_Android 2", "load-failed Nowhere"}));

    listener.journal.clear();
    ads.Load(REWARDED, &listener);
    ads.Load(INTERSTITIAL, &listener);
    Step(3);
    ads.Show(REWARDED, &listener);
    // Both placements are loaded by now, so the only reason left for this show to fail is the
    // advert already on the screen.
    ads.Show(INTERSTITIAL, &listener);  // one advert at a time
    Step(3);
    // The click names no placement and is reported for the advert that is showing. The journal is
    // read with no step in between, so this notification has to arrive inside the call, unlike the
    // delayed answers.
    ads.ClickShowingAdvert();
    EXPECT_EQ(listener.journal,
              (Journal{"loaded Rewarded_Android", "loaded Interstitial_Android", "start Rewarded_Android",
                       "show-failed Interstitial_Android 5", "click Rewarded_Android"}));
}

TEST_F(AdvertServiceTest, InitialisationCanFailAndBeTriedAgain) {
    ads.simulation.initFails = true;
    ads.Initialize("1234567", false, &listener);
    // Asked while the first request is still waiting. `initFails` holds for both, and the two
    // entries in the journal show that each call gets its own answer.
    ads.Initialize("", false, &listener);
    Step(3);
    EXPECT_EQ(listener.journal, (Journal{"init-failed", "init-failed"}));
    EXPECT_FALSE(ads.isInitialized());
    ads.simulation.initFails = false;
    // A failed attempt does not block a later one. The second argument is the flag that
    // `testMode()` reports afterwards.
    ads.Initialize("1234567", true, &listener);
    Step(3);
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_TRUE(ads.testMode());
}

TEST_F(AdvertServiceTest, ADestroyedListenerHearsNothing) {
    Init();
    auto* component = Make("listener")->AddComponent<ListenerComponent>();
    ads.Load(REWARDED, component);
    // Destroyed between the request and its answer, while the service still has the listener's
    // request pending.
    engine::Object::Destroy(component->gameObject());
    Step(3);  // the answer comes after the object is gone and reaches nobody
    // The journal went away with the component, so it cannot be read here. What can be checked is
    // that the load itself still finishes and only the notification is dropped.
    EXPECT_TRUE(ads.IsLoaded(REWARDED));
}

TEST_F(AdvertServiceTest, BannerLoadsShowsAtItsPositionAndHides) {
    Journal banner;
    // Banner answers go to callbacks passed with the call instead of to a listener. The lambdas
    // hold `banner` by reference, so it has to outlive every step in which one of them may run.
    engine::BannerLoadOptions load{[&] { banner.push_back("loaded"); },
                                   [&](const std::string&) { banner.push_back("load-error"); }};
    engine::BannerShowOptions show{[&] { banner.push_back("shown"); }, [&] { banner.push_back("hidden"); },
                                   [&] { banner.push_back("clicked"); }};
    // Gives the "load-error" at the head of the final comparison. The `Init` below clears only
    // `listener.journal`, so that entry stays in `banner`.
    ads.LoadBanner(BANNER, load);  // not initialised yet
    Step(3);
    Init();
    ads.SetBannerPosition(engine::BannerPosition::TopCenter);
    ads.LoadBanner(BANNER, load);
    Step(3);
    ads.ShowBanner(BANNER, show);
    Step(3);
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerPosition(), engine::BannerPosition::TopCenter);
    // Hiding takes effect within the call, as the check without a step shows; the following frames
    // leave time for the "hidden" callback.
    ads.HideBanner();
    EXPECT_FALSE(ads.bannerVisible());
    Step(3);
    EXPECT_TRUE(ads.bannerLoaded());  // hidden, not destroyed

    ads.ShowBanner(BANNER, show);
    // Cancels the waiting show. Neither "shown" nor "hidden" is reported for this pair of calls,
    // which is why the final journal holds each of them once.
    ads.HideBanner();  // before the show came through: the banner stays hidden
    Step(3);
    EXPECT_FALSE(ads.bannerVisible());
    // With `true` the banner is destroyed as well as hidden, so the show that follows has nothing
    // to put up and calls none of its callbacks.
    ads.HideBanner(true);
    ads.ShowBanner(BANNER, show);  // destroyed: needs a new load
    Step(3);
    EXPECT_EQ(banner, (Journal{"load-error", "loaded", "shown", "hidden"}));
    EXPECT_FALSE(ads.bannerVisible());
}

TEST_F(AdvertServiceTest, AnAdvertCoversTheScreenWithACountdownAndTheBannerShowsAsAStrip) {
    Init();
    EXPECT_EQ(ads.screen().root(), nullptr);  // nothing shown yet, nothing made
    ads.Load(REWARDED, &listener);
    Step(3);
    ads.Show(REWARDED, &listener);
    // One frame after the show is enough for the root and the advert panel to exist.
    Step(1);
    engine::GameObject* root = ads.screen().root();
    ASSERT_NE(root, nullptr);
    engine::Transform* panel = root->transform()->Find("Advert");
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    auto* countdown = panel->Find("Countdown")->GetComponent<engine::Text>();
    EXPECT_EQ(countdown->text(), "2");
    StepSeconds(1.2f);
    // About 0.8 s remain at this point, so the text "1" shows that the remainder is not cut down
    // to 0.
    EXPECT_EQ(countdown->text(), "1");
    // The panel is on top of everything and takes every tap.
    engine::Vector2 centre = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    EXPECT_EQ(engine::EventSystem::Current().RaycastTopmost(centre)->gameObject(), panel->gameObject());
    StepSeconds(1.0f);
    // The panel is switched off and not destroyed, so the pointer found earlier can still be used.
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());

    // Empty options leave the callbacks unset; the banner has to load and show without them.
    ads.LoadBanner(BANNER, {});
    Step(3);
    // Set after the load here and before it in the banner test above: the position is taken into
    // account in both orders.
    ads.SetBannerPosition(engine::BannerPosition::TopCenter);
    ads.ShowBanner(BANNER, {});
    Step(4);
    engine::GameObject* banner = root->transform()->Find("Banner")->gameObject();
    ASSERT_TRUE(banner->activeInHierarchy());
    const auto corners = engine::RectTransform::Ensure(banner)->GetWorldCorners();
    // Corner 2 is on the upper side of the strip, so its y equals the screen height when the strip
    // touches the top.
    EXPECT_FLOAT_EQ(corners[2].y, static_cast<float>(engine::Screen::height()));  // along the top edge
    ads.HideBanner();
    Step(1);
    EXPECT_FALSE(banner->activeInHierarchy());
}

// Needs no runtime, since both functions only map between text and enumerator. Parsing undoes the
// naming for the four outcomes, is case-sensitive ("Completes" is refused), and answers unknown or
// empty text with no value instead of a default.
TEST(AdvertOutcomeTest, CommandLineSpellings) {
    for (AdvertOutcome o : {AdvertOutcome::Completes, AdvertOutcome::Skipped, AdvertOutcome::FailsToLoad,
                            AdvertOutcome::FailsToShow}) {
        EXPECT_EQ(engine::ParseAdvertOutcome(engine::AdvertOutcomeName(o)), o);
    }
    EXPECT_EQ(engine::ParseAdvertOutcome("fails-to-show"), AdvertOutcome::FailsToShow);
    EXPECT_FALSE(engine::ParseAdvertOutcome("Completes").has_value());
    EXPECT_FALSE(engine::ParseAdvertOutcome("").has_value());
}

}  // namespace
