/*
 * Runs adverts against a simulated provider and checks which card the overlay shows, which clip it
 * plays and which callback it makes. A test sets the simulated outcome, makes a request through
 * Ask, moves time on by whole frames and then reads the card and the journal. The journal gathers
 * a word for each callback, so it shows a callback that came twice or not at all as well as a
 * wrong one. Outcome and delay have to be set before the request they are meant for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdManager.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameApp.h"
#include "game/app/GameAppState.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace {

using engine::AdvertOutcome;
using OrvexGameUtils::AdManager;
using Stackfall::AdOverlay;
using Stackfall::GameApp;
using Journal = std::vector<std::string>;

// Adds nothing to the state it derives from; it serves as the owner whose sub-state the overlay
// becomes, and as something a test can end under a running advert.
class AskingScreen : public engine::Cloneable<AskingScreen, Stackfall::GameAppState> {};

// A started root with an advert manager, a system speaker and an overlay whose veil fades on a tweener,
// and a screen below the root that asks for the adverts.
class AdOverlayTest : public stackfall_test::RuntimeFixture {
protected:
    // The root stays inactive until its fields are filled in, so that the app starts with its
    // database, advert manager and speaker already in place. The data path is set first for the
    // same reason, and the screen is started only once the root is active.
    AdOverlayTest() {
        engine::Application::SetPersistentDataPath(dir.path());
        engine::GameObject* root = Make("GameRoot");
        root->SetActive(false);
        app = root->AddComponent<GameApp>();
        app->data = std::make_shared<Stackfall::GameDatabase>();
        app->ads = Make("Ads", root)->AddComponent<AdManager>();
        app->systemSoundSource = Make("SystemSound", root)->AddComponent<engine::AudioSource>();
        app->systemSoundSource->playOnAwake = false;
        app->blockedSound = blocked;
        BuildOverlay(root);
        screen = Make("Screen", root)->AddComponent<AskingScreen>();
        root->SetActive(true);
        app->StartSubState(screen);
        Step(4);  // the service answers the initialisation
    }
    // The path is set through a static call and would otherwise outlast this fixture, pointing
    // later tests at the folder of a finished one.
    ~AdOverlayTest() override { engine::Application::ClearPersistentDataPathOverride(); }

    void BuildOverlay(engine::GameObject* root) {
        engine::GameObject* go = Make("AdOverlay", root);
        go->SetActive(false);
        overlay = go->AddComponent<AdOverlay>();
        engine::GameObject* veil = Make("Veil", go);
        auto* tweener = veil->AddComponent<OrvexGameUtils::GraphicColorTweener>();
        tweener->targetGraphic = veil->AddComponent<engine::Image>();
        // A quarter of a second is 15 frames at the 60 per second used by Seconds, so the 0.3
        // second waits below (18 frames) outlast the fade.
        tweener->duration = 0.25f;
        overlay->bgTweener = tweener;
        overlay->loadingPanel = Make("LoadingPanel", go);
        overlay->successPanel = Make("SuccessPanel", go);
        overlay->failurePanel = Make("FailurePanel", go);
        overlay->failureLabel =
            Make("FailureLabel", overlay->failurePanel.Get())->AddComponent<engine::Text>();
        overlay->successSound = chime;
        overlay->InitComponent();
    }

    // Returns whether the overlay took the request. It is refused while another one is running,
    // and then neither of these callbacks is kept.
    bool Ask(AdManager::AdType type, bool skipAllowed) {
        return overlay->ViewAd(
            screen, type, [this] { journal.push_back("reward"); }, [this] { journal.push_back("none"); },
            skipAllowed);
    }
    // Rounds to the nearest whole frame: 0.3 s gives 18 frames and 1.5 s gives 90.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    // Press and release each get a frame of their own, so the key is up again before the next call
    // and that call counts as a new press. A call therefore also moves time on by two frames.
    void PressBack() {
        engine::InputSystem::Current().QueueKey(engine::KeyCode::Escape, true);
        Step(1);
        engine::InputSystem::Current().QueueKey(engine::KeyCode::Escape, false);
        Step(1);
    }
    // Which card shows: "loading", "success", "failure", or "" for none or several.
    std::string Card() const {
        // Looks at the whole hierarchy, so a panel left switched on under an inactive overlay does
        // not count as showing.
        const bool loading = overlay->loadingPanel->activeInHierarchy();
        const bool success = overlay->successPanel->activeInHierarchy();
        const bool failure = overlay->failurePanel->activeInHierarchy();
        if (loading + success + failure != 1) return "";
        return loading ? "loading" : success ? "success" : "failure";
    }
    // Until the advert has ended one way or the other.
    void WaitWhileLoading() {
        // The limit of 600 frames, ten seconds, turns an advert that never ends into a failed
        // expectation in the caller rather than an endless loop.
        for (int frame = 0; frame < 600 && Card() == "loading"; ++frame) Step(1);
    }
    // The clip last handed to the speaker, whether or not it is still sounding; null when nothing
    // has been played. The two clips are separate objects, so comparing pointers is enough to tell
    // them apart.
    const engine::AudioClip* Played() const { return app->systemSoundSource->clip.get(); }

    stackfall_test::TempDir dir;
    std::shared_ptr<const engine::AudioClip> chime = engine::AudioClip::Tone("chime", 880.0f, 0.3f);
    std::shared_ptr<const engine::AudioClip> blocked = engine::AudioClip::Tone("blocked", 150.0f, 0.2f);
    engine::AdvertService& service = engine::AdvertService::Get();
    GameApp* app = nullptr;
    AdOverlay* overlay = nullptr;
    AskingScreen* screen = nullptr;
    Journal journal;
};

TEST_F(AdOverlayTest, EachOutcomeOfTheProviderRewardsOnlyACompletedOrPermittedSkippedAdvert) {
    struct Case {
        AdvertOutcome outcome;
        AdManager::AdType type;
        bool skipAllowed;
        bool rewarded;
    };
    // A skipped advert pays out in the row that allows skipping and not in the row that forbids
    // it. The failures pay nothing even where skipping is allowed.
    const Case cases[] = {
        {AdvertOutcome::Completes, AdManager::VideoAd, false, true},
        {AdvertOutcome::Skipped, AdManager::VideoAd, false, false},
        {AdvertOutcome::FailsToLoad, AdManager::VideoAd, false, false},
        {AdvertOutcome::FailsToShow, AdManager::VideoAd, false, false},
        {AdvertOutcome::Skipped, AdManager::Interstitial, true, true},
        {AdvertOutcome::Completes, AdManager::InterstitialNoSkip, true, true},
        // A failed interstitial still hands the caller its continuation, the failure one.
        {AdvertOutcome::FailsToLoad, AdManager::Interstitial, true, false},
        {AdvertOutcome::FailsToShow, AdManager::InterstitialNoSkip, true, false},
    };
    ASSERT_TRUE(overlay->IsReady());
    service.simulation.notifyDelayFrames = 10;  // a load failure comes after the veil is in
    for (const Case& c : cases) {
        SCOPED_TRACE(AdManager::GetAdId(c.type) + " " + std::string(engine::AdvertOutcomeName(c.outcome)));
        // The cases share one fixture, so what the last one left behind is cleared; an old clip
        // could otherwise pass for the one expected now.
        journal.clear();
        app->systemSoundSource->clip = nullptr;
        service.simulation.outcome = c.outcome;
        ASSERT_TRUE(Ask(c.type, c.skipAllowed));
        EXPECT_EQ(screen->GetSubState(), overlay);
        EXPECT_EQ(Card(), "");  // the veil fades in first
        Seconds(0.3f);
        EXPECT_EQ(Card(), "loading");
        WaitWhileLoading();
        if (c.rewarded) {
            EXPECT_EQ(Card(), "success");
            EXPECT_EQ(Played(), chime.get());
            EXPECT_TRUE(journal.empty());  // the card stays a second, then the veil lifts
            Seconds(1.5f);
            EXPECT_EQ(journal, Journal{"reward"});
        } else {
            EXPECT_EQ(Card(), "failure");
            EXPECT_EQ(overlay->failureLabel->text(), "Something went wrong.");
            EXPECT_EQ(Played(), blocked.get());
            Seconds(5.0f);
            EXPECT_TRUE(journal.empty());  // waits for the player
            // Unlike the success card, which goes by itself, the failure card needs this call, and
            // the callback comes only after the veil has lifted.
            overlay->Close();
            Seconds(0.5f);
            EXPECT_EQ(journal, Journal{"none"});
        }
        EXPECT_FALSE(overlay->IsRunning());
        EXPECT_FALSE(overlay->gameObject()->activeSelf());
        EXPECT_EQ(screen->GetSubState(), nullptr);
        // The manager must have let go of the advert as well, or the next case would start with
        // one still pending.
        EXPECT_TRUE(app->ads->videoAdCurId().empty());
    }
}

TEST_F(AdOverlayTest, WithoutTheServiceTheFailureCardSaysAdsAreNotAvailable) {
    engine::GameObject* other = Make("OtherRoot");
    auto* bare = other->AddComponent<AdOverlay>();  // no root above it: no advert manager
    bare->onFailure = [this] { journal.push_back("none"); };
    bare->StartStandalone();
    EXPECT_FALSE(bare->IsReady());
    EXPECT_TRUE(journal.empty());
    PressBack();  // on its own it still hears the back key
    EXPECT_EQ(journal, Journal{"none"});
    EXPECT_FALSE(bare->IsRunning());

    app->ads = Make("IdleAds")->AddComponent<AdManager>();  // never initialised
    // Only the app's manager was replaced, and the overlay notices, so it does not hold on to the
    // one it was built with.
    EXPECT_FALSE(overlay->IsReady());
    // The request is accepted even though the overlay is not ready: the player gets a failure card
    // with its own text instead of a button that does nothing.
    ASSERT_TRUE(Ask(AdManager::VideoAd, false));
    Seconds(0.3f);
    EXPECT_EQ(Card(), "failure");
    EXPECT_EQ(overlay->failureLabel->text(), "Ads not available.");
    EXPECT_EQ(Played(), blocked.get());
}

TEST_F(AdOverlayTest, TheBackKeyClosesTheFailureCardOnly) {
    service.simulation.outcome = AdvertOutcome::FailsToShow;
    Ask(AdManager::VideoAd, false);
    Seconds(0.3f);
    PressBack();  // on the loading card: the advert is still on its way
    EXPECT_EQ(Card(), "loading");
    Seconds(0.5f);
    ASSERT_EQ(Card(), "failure");
    PressBack();
    Seconds(0.5f);
    EXPECT_EQ(journal, Journal{"none"});
    EXPECT_FALSE(overlay->IsRunning());

    service.simulation.outcome = AdvertOutcome::Completes;
    journal.clear();
    Ask(AdManager::VideoAd, false);
    Seconds(2.5f);
    ASSERT_EQ(Card(), "success");
    // Going back on the success card neither cancels the reward nor adds a second callback.
    PressBack();
    Seconds(1.5f);
    EXPECT_EQ(journal, Journal{"reward"});
}

TEST_F(AdOverlayTest, ASecondCloseWhileTheVeilLiftsDoesNothingMore) {
    service.simulation.outcome = AdvertOutcome::FailsToLoad;
    Ask(AdManager::VideoAd, false);
    Seconds(0.5f);
    ASSERT_EQ(Card(), "failure");
    overlay->Close();
    // Three frames into a 15-frame fade, so the next close and the back key both land while the
    // veil is still lifting. The close after them comes when the overlay has already ended.
    Step(3);
    overlay->Close();
    PressBack();
    Seconds(0.5f);
    overlay->Close();
    EXPECT_EQ(journal, Journal{"none"});

    // Nor does a close on the success card turn the reward into nothing.
    service.simulation.outcome = AdvertOutcome::Completes;
    journal.clear();
    Ask(AdManager::VideoAd, false);
    Seconds(2.5f);
    ASSERT_EQ(Card(), "success");
    overlay->Close();
    Seconds(1.5f);
    EXPECT_EQ(journal, Journal{"reward"});
}

TEST_F(AdOverlayTest, ClosingWhileTheVideoLoadsCancelsItAndItsLateSuccessRewardsNobody) {
    // Thirty frames keep the answer outstanding at frame 18, when the test closes the loading
    // card.
    service.simulation.notifyDelayFrames = 30;
    Ask(AdManager::VideoAd, false);
    Seconds(0.3f);
    ASSERT_EQ(Card(), "loading");
    overlay->Close();
    // The advert is dropped at once, not when the veil has lifted. The four seconds that follow
    // leave ample room for the late answer to arrive and be ignored.
    EXPECT_TRUE(app->ads->videoAdCurId().empty());
    Seconds(4.0f);
    EXPECT_EQ(journal, Journal{"none"});

    // The asking screen ending takes the overlay with it: no callback at all, late answers included.
    journal.clear();
    Ask(AdManager::VideoAd, false);
    Seconds(0.3f);
    screen->EndState();
    EXPECT_FALSE(overlay->IsRunning());
    EXPECT_TRUE(app->ads->videoAdCurId().empty());
    Seconds(4.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AdOverlayTest, WithSoundOffNeitherCardPlaysAClip) {
    app->SetSoundOn(false);
    // The journal is not cleared between the two rounds, so it ends with one entry from each.
    for (AdvertOutcome outcome : {AdvertOutcome::Completes, AdvertOutcome::Skipped}) {
        service.simulation.outcome = outcome;
        Ask(AdManager::VideoAd, false);
        Seconds(2.8f);
        EXPECT_NE(Card(), "loading");
        // Needed for the failure card, which waits for the player; on the success card it has no
        // effect, so both rounds can share the same steps.
        overlay->Close();
        Seconds(1.5f);
    }
    EXPECT_EQ(journal, (Journal{"reward", "none"}));
    EXPECT_EQ(Played(), nullptr);
    EXPECT_FALSE(app->systemSoundSource->isPlaying());
}

TEST_F(AdOverlayTest, WorksWhileTheMatchIsPausedAndACallbackMayAskForTheNextAdvert) {
    // With game time stopped, the fades, the waiting and the cards can only move on if they run on
    // real time.
    engine::Time::SetTimeScale(0.0f);
    bool secondAccepted = false;
    overlay->ViewAd(
        screen, AdManager::Interstitial,
        [&] {
            journal.push_back("first");
            // Asked from inside the first advert's callback. This is accepted only if the overlay
            // has finished with the first request before calling back, since a request made during
            // a running one is refused.
            secondAccepted = overlay->ViewAd(
                screen, AdManager::VideoAd, [this] { journal.push_back("second"); },
                [this] { journal.push_back("second failed"); }, false);
        },
        [this] { journal.push_back("first failed"); }, true);
    EXPECT_FALSE(Ask(AdManager::VideoAd, false));  // one request at a time; the first keeps its callbacks
    Seconds(4.0f);
    EXPECT_TRUE(secondAccepted);
    EXPECT_EQ(journal, Journal{"first"});
    // What is running now is the second advert, started by the callback.
    EXPECT_TRUE(overlay->IsRunning());
    Seconds(4.0f);
    EXPECT_EQ(journal, (Journal{"first", "second"}));
    EXPECT_FALSE(overlay->IsRunning());
    // The scale is static, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
