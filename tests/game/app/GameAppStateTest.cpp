#include <gtest/gtest.h>

#include "game/app/GameApp.h"
#include "game/app/GameAppState.h"
#include "support/RuntimeFixture.h"

namespace {

using Stackfall::GameApp;
using Stackfall::GameAppState;

class Screen : public engine::Cloneable<Screen, GameAppState> {};

class GameAppStateTest : public stackfall_test::RuntimeFixture {};

TEST_F(GameAppStateTest, FindsItsRootAboveItBeforeRunningAndThroughTheChainWhenStarted) {
    engine::GameObject* rootObject = Make("root");
    rootObject->SetActive(false);
    auto* app = rootObject->AddComponent<GameApp>();
    engine::GameObject* screenObject = Make("screen", Make("holder", rootObject));
    auto* screen = screenObject->AddComponent<Screen>();
    screen->InitComponent();  // inactive ancestors are searched too
    EXPECT_EQ(screen->game(), app);

    // Started on its own, the chain holds no root: the earlier one is dropped.
    screen->StartStandalone();
    EXPECT_EQ(screen->game(), nullptr);
    screen->EndState();

    auto* other = Make("elsewhere")->AddComponent<Screen>();
    other->InitComponent();
    EXPECT_EQ(other->game(), nullptr);
}

}  // namespace
