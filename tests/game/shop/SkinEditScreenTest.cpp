/*
 * Tests that the skin edit screen becomes the app's sub-state when started, shows its object for
 * as long as it runs, and hides it on ending without calling the return action it was given.
 */
#include "game/shop/SkinEditScreen.h"

#include <gtest/gtest.h>

#include "SkinListScreenFixture.h"

namespace {

using SkinEditScreenTest = stackfall_test::SkinListScreenFixture;

TEST_F(SkinEditScreenTest, RunsBelowItsParentAndShowsItsObjectOnlyWhileItRuns) {
    engine::GameObject* go = Make("SkinEditScreen", root);
    go->SetActive(false);
    auto* screen = go->AddComponent<Stackfall::SkinEditScreen>();
    bool returned = false;
    screen->CustomStart(app, [&] { returned = true; }, true);
    EXPECT_TRUE(screen->IsRunning());
    EXPECT_EQ(app->GetSubState(), screen);
    EXPECT_TRUE(go->activeSelf());
    screen->EndState();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(returned);  // the return action is not the screen's to call
}

}  // namespace
