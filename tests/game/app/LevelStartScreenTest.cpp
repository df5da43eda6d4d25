/*
 * Checks the screen that holds a match back until the player taps. StartMatch brings it up over
 * the mode, a tap plays a sound and starts a fade of the canvas group, and the end of the fade
 * ends the screen and sets the match in progress. RestartLevel runs the same screen again, so its
 * alpha and its starting flag must be reset on each start.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "framework/tweening/CanvasGroupTweener.h"
#include "game/app/LevelStartScreen.h"
#include "MatchScreenTestFixture.h"

namespace stackfall_test {
namespace {

using Stackfall::UI::LevelStartScreen;

class LevelStartScreenTest : public MatchScreenTestFixture {
protected:
    LevelStartScreenTest() {
        screen = MakeScreen<LevelStartScreen>("LevelStartScreen");
        screen->levelLabel = MakeLabel("LevelLabel", screen->gameObject());
        group = screen->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* fader = screen->gameObject()->AddComponent<OrvexGameUtils::CanvasGroupTweener>();
        fader->canvasGroup = group;
        fader->fixedUpdate = false;
        fader->useUnscaledDeltaTime = true;
        fader->duration = 0.5f;
        screen->bgTweener = fader;
        mode->levelStartScreen = screen;
    }

    LevelStartScreen* screen = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(LevelStartScreenTest, ItWaitsForTheTapThenFadesOutOnceAndEnds) {
    StartMatch();
    ASSERT_TRUE(screen->IsRunning());
    EXPECT_EQ(screen->levelLabel->text(), "Level 1");
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // Far longer than the fade, to show that the screen has no timeout of its own.
    Seconds(5.0f);
    EXPECT_TRUE(screen->IsRunning());
    EXPECT_FALSE(level->matchInProgress);

    screen->OnStartMatchPressed();
    EXPECT_EQ(LastSystemClip(), okSound.get());
    Seconds(0.3f);
    // A second tap mid-fade neither restarts the fade nor goes back to the map.
    screen->OnStartMatchPressed();
    screen->OnBackPressed();
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_FALSE(level->matchInProgress);
    // 0.3 s and 0.25 s make 0.55 s, just past the 0.5 s fade. Had the second tap restarted it, the
    // fade would last until 0.8 s and the match would not be running yet.
    Seconds(0.25f);
    EXPECT_TRUE(level->matchInProgress);
    EXPECT_FALSE(screen->IsRunning());
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(mode->GetSubState(), nullptr);
    EXPECT_TRUE(mode->IsRunning());

    // A retry shows it again, ready for a new tap.
    mode->RestartLevel();
    EXPECT_TRUE(screen->IsRunning());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(screen->starting());
}

}  // namespace
}  // namespace stackfall_test
