/*
 * Checks that the spinner's brightest dot moves round the ring on real time, by stepping frames
 * with the time scale at zero and comparing the alpha of four dots.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/ads/LoadingSpinner.h"
#include "support/RuntimeFixture.h"

namespace {

using Stackfall::UI::LoadingSpinner;

class LoadingSpinnerTest : public stackfall_test::RuntimeFixture {};

TEST_F(LoadingSpinnerTest, TheBrightHeadGoesRoundWhileGameTimeStands) {
    engine::GameObject* ring = Make("Spinner");
    auto* spinner = ring->AddComponent<LoadingSpinner>();
    for (int i = 0; i < 4; ++i) spinner->dots.emplace_back(Make("Dot", ring)->AddComponent<engine::Image>());
    auto brightest = [spinner] {
        int best = 0;
        for (int i = 1; i < 4; ++i) {
            // The strict comparison keeps the lowest index when two dots are equally bright.
            if (spinner->dots[i]->color().a > spinner->dots[best]->color().a) best = i;
        }
        return best;
    };
    engine::Time::SetTimeScale(0.0f);
    Step(1);
    EXPECT_EQ(brightest(), 0);
    EXPECT_NEAR(spinner->dots[1]->color().a, spinner->tailAlpha, 0.25f);  // the dot just ahead is the tail
    Step(16);                                                             // a quarter turn
    EXPECT_EQ(brightest(), 1);
    // About two more quarter turns, taking the head from dot 1 past dot 2 to dot 3.
    Step(30);
    EXPECT_EQ(brightest(), 3);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
