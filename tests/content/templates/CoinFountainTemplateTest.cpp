/*
 * Builds the coin shower from its template, then plays it once with game time stopped and steps
 * until the fountain disables itself. Along the way it checks the hidden coin prefab, the looping
 * and finishing sounds, the number of coins and the single end callback.
 */
#include <gtest/gtest.h>

#include "content/templates/CoinFountainTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/level/CoinFountain.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;

// The reward screens' shower: gold coins of the UI kit fly to the counter while the game stands paused.
class CoinFountainTemplateTest : public RuntimeFixture {};

TEST_F(CoinFountainTemplateTest, GoldCoinsFlyToTheCounterAndTheChimeEndsTheShower) {
    engine::GameObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* counter = Make("CoinCounter", canvas);
    counter->transform()->SetLocalPosition({300.0f, 800.0f, 0.0f});
    CoinFountain* fountain = CoinFountainTemplate::Build(canvas, nullptr, counter->transform());
    Step();

    engine::Transform* coin = fountain->coinPrefab.Get();
    ASSERT_TRUE(coin);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    auto* image = coin->GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->iconId, "coin");

    int ended = 0;
    // With the time scale at 0, the shower can finish only if it does not depend on scaled time.
    // The scale is global, so it is restored before the final checks.
    engine::Time::SetTimeScale(0.0f);
    fountain->PlayEffect(250, [&ended] { ++ended; });
    EXPECT_EQ(fountain->soundSource->clip, fountain->loopingSound);
    for (int i = 0; i < 600 && fountain->enabled(); ++i) Step();
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fountain->spawnedCount, 25);
    EXPECT_EQ(fountain->soundSource->clip, fountain->finishSound);
}

}  // namespace
}  // namespace stackfall_test
