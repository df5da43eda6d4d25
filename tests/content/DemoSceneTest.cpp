#include "content/scenes/DemoScene.h"

#include <gtest/gtest.h>

#include "content/scenes/DemoLifecycleLog.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "support/RuntimeFixture.h"

namespace {

class DemoSceneTest : public stackfall_test::RuntimeFixture {
protected:
    // Runs the demo headless on a 540 x 960 screen, as the window smoke test shows it.
    void Run(long frames, engine::Vector2 clickAt) {
        Stackfall::DemoScene::Register();
        engine::HeadlessPlatform platform(540, 960);
        engine::FrameLoop loop(*runtime, platform);
        loop.maxFrames = frames;
        loop.script.AddClick(3, clickAt);
        loop.Run([] { engine::SceneManager::LoadScene(Stackfall::DemoScene::NAME); });
    }
};

TEST_F(DemoSceneTest, AClickOnTheButtonReachesItsClickEventAndOneElsewhereDoesNot) {
    // The button: 560 x 160 canvas units at 360 above the bottom centre; half that on this screen.
    Run(6, {270.0f, 960.0f - 180.0f});
    EXPECT_TRUE(log.Contains(Stackfall::DemoScene::CLICK_MESSAGE));
    EXPECT_TRUE(engine::Camera::main() != nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    log.Clear();
    engine::Application::ResetLifecycle();
    Run(6, {270.0f, 960.0f - 300.0f});
    EXPECT_FALSE(log.Contains(Stackfall::DemoScene::CLICK_MESSAGE));
}

TEST_F(DemoSceneTest, TheQuitNotificationIsHeardOnceWhenTheRunEnds) {
    Run(2, {0.0f, 0.0f});
    int quits = 0;
    for (const auto& entry : log.entries())
        quits += entry.message.find(Stackfall::DemoLifecycleLog::QUIT_MESSAGE) != std::string::npos;
    EXPECT_EQ(quits, 1);
}

}  // namespace
