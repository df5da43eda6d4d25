/*
 * Checks that a pressed button shrinks and then springs back, also while the game is paused. The
 * component gets its tweener as soon as it is added: one found on a child if there is one,
 * otherwise a new one on the button itself.
 */
#include "game/app/BounceOnPress.h"

#include <gtest/gtest.h>

#include "../../engine/math/MathAssertions.h"
#include "engine/core/Time.h"
#include "support/RuntimeFixture.h"

namespace Stackfall::UI {
namespace {

using engine::Vector3;
using OrvexGameUtils::ScaleTweener;
using OrvexGameUtils::Tweening;

class BounceOnPressTest : public stackfall_test::RuntimeFixture {};

TEST_F(BounceOnPressTest, AddsABouncyTweenerOnRealTime) {
    engine::GameObject* button = Make("button");
    auto* bounce = button->AddComponent<BounceOnPress>();
    ScaleTweener* tweener = bounce->scaleTweener.Get();
    ASSERT_NE(tweener, nullptr);
    EXPECT_EQ(tweener->gameObject(), button);
    EXPECT_EQ(tweener->mode, Tweening::TweeningMode::Bouncy);
    EXPECT_FALSE(tweener->fixedUpdate);
    EXPECT_TRUE(tweener->useUnscaledDeltaTime);
}

TEST_F(BounceOnPressTest, PressShrinksAndReleaseBouncesBackWhilePaused) {
    engine::GameObject* button = Make("button");
    engine::GameObject* art = Make("art", button);
    // The tweener sits on an inactive child when the component is added, so the search has to
    // include inactive objects.
    art->SetActive(false);
    auto* own = art->AddComponent<ScaleTweener>();
    auto* bounce = button->AddComponent<BounceOnPress>();
    ASSERT_EQ(bounce->scaleTweener.Get(), own);
    art->SetActive(true);

    engine::Time::SetTimeScale(0.0f);
    engine::PointerEventData pointer;
    bounce->OnPointerDown(pointer);
    // 15 * 0.02 = 0.3 seconds of real time; game time stands still.
    Step(15, 0.02f);
    EXPECT_TRUE(engine::testing::VectorNear(art->transform()->localScale(), {0.8f, 0.8f, 0.8f}, 1e-6f));
    bounce->OnPointerUp(pointer);
    // Release starts from the pressed size and does not jump; the way back takes the following
    // frames.
    EXPECT_TRUE(engine::testing::VectorNear(art->transform()->localScale(), {0.8f, 0.8f, 0.8f}, 1e-6f));
    Step(25, 0.02f);
    EXPECT_TRUE(engine::testing::VectorNear(art->transform()->localScale(), Vector3::one(), 1e-6f));
}

}  // namespace
}  // namespace Stackfall::UI
