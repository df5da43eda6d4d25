/*
 * Checks how the advert loader starts under a parent state and how going back is reported.
 * CustomStart hands over the parent and both callbacks, and GoBack, by key or by call, uses up the
 * failure callback; only autoClose makes it end the loader too.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/ads/VideoAdLoader.h"
#include "support/RuntimeFixture.h"

namespace {

using Stackfall::VideoAdLoader;

class Parent : public engine::Cloneable<Parent, OrvexGameUtils::AppState> {
public:
    // The parent is started on its own with no state above it, so its frame update has to drive
    // the state logic.
    void Update() override { OnUpdateState(); }
};

class VideoAdLoaderTest : public stackfall_test::RuntimeFixture {
protected:
    VideoAdLoaderTest() {
        parent = Make("Parent")->AddComponent<Parent>();
        parent->StartStandalone();
        engine::GameObject* go = Make("VideoAdLoader");
        go->SetActive(false);
        loader = go->AddComponent<VideoAdLoader>();
    }
    void PressBack() {
        engine::InputSystem::Current().QueueKey(engine::KeyCode::Escape, true);
        Step(1);
        engine::InputSystem::Current().QueueKey(engine::KeyCode::Escape, false);
        Step(1);
    }

    Parent* parent = nullptr;
    VideoAdLoader* loader = nullptr;
    int failures = 0;
    int successes = 0;
};

TEST_F(VideoAdLoaderTest, ShowsWhileRunningAndGoingBackReportsTheFailureOnce) {
    loader->CustomStart(
        parent, [this] { ++successes; }, [this] { ++failures; });
    EXPECT_TRUE(loader->gameObject()->activeSelf());
    EXPECT_TRUE(loader->delayedAction);  // added to its own object at initialisation
    EXPECT_EQ(parent->GetSubState(), loader);

    PressBack();
    EXPECT_EQ(failures, 1);
    loader->GoBack();  // a second press finds nothing more to report
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(loader->IsRunning());  // it stays until its owner ends it

    loader->autoClose = true;
    // The loader is still running here. Starting it again arms a new failure callback, and the
    // success callback may be null.
    loader->CustomStart(parent, nullptr, [this] { ++failures; });
    loader->GoBack();
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(loader->IsRunning());
    EXPECT_FALSE(loader->gameObject()->activeSelf());
}

}  // namespace
