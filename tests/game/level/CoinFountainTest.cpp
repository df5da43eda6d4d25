/*
 * Runs the coin fountain frame by frame and checks how many images it launches, how long it takes,
 * what it plays and when it calls back. PlayEffect fixes the image count, launch interval and
 * flight time, and enables the fountain; it then updates itself until the last image has landed,
 * plays the finish sound, calls back and disables itself. The tests therefore use enabled() as the
 * sign of a running effect. Stopping or replacing an effect drops its callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "game/level/CoinFountain.h"
#include "support/AllocationCounter.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;

class CoinFountainTest : public RuntimeFixture {
protected:
    // A fountain with a coin template, a start and a target 400 units apart, and a sound source.
    CoinFountainTest() {
        engine::GameObject* root = Make("Fountain");
        // The root stays inactive while its children and references are set, so the fountain first
        // becomes active fully wired.
        root->SetActive(false);
        engine::GameObject* coin = Make("Coin", root);
        engine::GameObject* start = Make("Start", root);
        start->transform()->SetLocalPosition({0.0f, -200.0f, 0.0f});
        engine::GameObject* target = Make("Target", root);
        target->transform()->SetLocalPosition({0.0f, 200.0f, 0.0f});
        source = Make("Speaker", root)->AddComponent<engine::AudioSource>();
        // Without this the source could start by itself, and isPlaying would not prove that the
        // fountain started a sound.
        source->playOnAwake = false;
        fountain = root->AddComponent<CoinFountain>();
        fountain->coinPrefab = coin->transform();
        fountain->SetStartObject(start->transform());
        fountain->SetTargetObject(target->transform());
        fountain->soundSource = source;
        fountain->loopingSound = engine::AudioClip::Tone("loop", 880.0f, 0.2f);
        fountain->finishSound = engine::AudioClip::Tone("done", 660.0f, 0.3f);
        root->SetActive(true);
    }
    void Play(int coins) {
        fountain->PlayEffect(coins, [this] { ++ended; });
    }
    // Runs frames until the effect ends (or a limit), noting the most coins alive at once.
    int RunToTheEnd(int maxFrames = 2000) {
        int frames = 0;
        // The fountain disables itself at the end of an effect. The frame limit keeps a fountain
        // that does not finish from hanging the test.
        while (fountain->enabled() && frames < maxFrames) {
            Step();
            mostAlive = std::max(mostAlive, fountain->liveCount());
            ++frames;
        }
        return frames;
    }

    CoinFountain* fountain = nullptr;
    engine::AudioSource* source = nullptr;
    int ended = 0;
    int mostAlive = 0;
};

TEST_F(CoinFountainTest, ImagesAreTheCeilingOfCoinsPerImageWithinTheCap) {
    struct Case {
        int coins;
        int perSprite;
        bool limited;
        int expected;
    };
    // Eleven coins at ten per image need two images. 5000 coins would need 500, which the limit
    // cuts to 200. A per-image value of 0 or -3 counts as 1, so seven coins give seven images, and
    // a negative coin count gives none.
    const Case cases[] = {
        {1000, 10, true, 100}, {5000, 10, true, 200}, {5000, 10, false, 500}, {5, 10, true, 1},
        {11, 10, true, 2},     {7, 0, true, 7},       {7, -3, true, 7},       {-5, 10, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.perSprite) + " per image");
        fountain->coinsPerSprite = c.perSprite;
        fountain->limitTotalCount = c.limited;
        Play(c.coins);
        EXPECT_EQ(fountain->targetSpawnCount, c.expected);
        // PlayEffect also writes the corrected value back to the field.
        EXPECT_GE(fountain->coinsPerSprite, 1);
        // Each case must begin with no effect running.
        fountain->Stop(true);
    }
}

TEST_F(CoinFountainTest, FiveCoinsShowOneImageThatFliesIntoTheTarget) {
    Play(5);
    RunToTheEnd();
    EXPECT_EQ(fountain->spawnedCount, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(CoinFountainTest, TheLaunchIntervalAndDurationFollowTheLimits) {
    Play(1000);
    EXPECT_FLOAT_EQ(fountain->spawnInterval, 0.05f);
    EXPECT_FLOAT_EQ(fountain->finalParticleLifeTime, 1.0f);
    // 100 images at 0.05 s take 5 s to launch, and the last one flies for 1 s.
    EXPECT_FLOAT_EQ(fountain->totalAnimationTime(), 6.0f);
    fountain->limitTotalTime = true;
    fountain->maxTotalTime = 3.0f;
    // The limits are applied when an effect starts. Cutting 6 s to 3 s halves both the interval
    // and the flight time: 100 * 0.025 + 0.5 = 3.
    Play(1000);
    EXPECT_FLOAT_EQ(fountain->spawnInterval, 0.025f);
    EXPECT_FLOAT_EQ(fountain->finalParticleLifeTime, 0.5f);
    EXPECT_FLOAT_EQ(fountain->totalAnimationTime(), 3.0f);
}

TEST_F(CoinFountainTest, NothingToShowPlaysTheFinishSoundAndCallsBackAtOnce) {
    Play(0);
    // No frame has run yet, so the callback came from within PlayEffect.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(fountain->enabled());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, fountain->finishSound);
    // The same source also plays the looping sound, so its loop flag must be off for the finish
    // sound.
    EXPECT_FALSE(source->loop);
}

// A running effect replaced by one with nothing to show: the new callback comes once, the old one never.
TEST_F(CoinFountainTest, PlayingNothingWhileRunningCallsTheNewCallbackOnce) {
    int first = 0;
    fountain->PlayEffect(300, [&first] { ++first; });
    Step(20);
    ASSERT_GT(fountain->liveCount(), 0);
    Play(0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fountain->liveCount(), 0);
    // Gives a leftover of the replaced effect the chance to run on and call back, before both
    // counters are checked again.
    RunToTheEnd(100);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(first, 0);
}

TEST_F(CoinFountainTest, AFullEffectRunsOnRealTimeWithinItsLimitsAndEndsOnce) {
    // With game time stopped, the effect can end only if the fountain counts unscaled time.
    engine::Time::SetTimeScale(0.0f);
    Play(1000);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, fountain->loopingSound);
    EXPECT_TRUE(source->loop);
    int frames = RunToTheEnd();
    // The time scale is global, so it is restored before the checks and does not affect what runs
    // afterwards.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fountain->spawnedCount, 100);
    EXPECT_LE(mostAlive, fountain->maxAtTheSameTime);
    EXPECT_EQ(fountain->coinTrPool.AllocatedCount(), fountain->maxAtTheSameTime) << "no coin object beyond the cap";
    // One launch per frame at most, and time beyond the interval is dropped: at 60 frames a second the
    // 0.05 s interval takes three or four frames.
    EXPECT_GT(frames * FRAME, 100 * 3 * FRAME + 0.9f);
    EXPECT_LT(frames * FRAME, 100 * 4 * FRAME + 1.1f);
    EXPECT_EQ(source->clip, fountain->finishSound);
    // Finished coins stay as inactive children for reuse. The template has the same name, so it is
    // checked too.
    for (int i = 0; i < fountain->transform()->childCount(); ++i) {
        engine::GameObject* child = fountain->transform()->GetChild(i)->gameObject();
        if (child->name() == "Coin") {
            EXPECT_FALSE(child->activeSelf());
        }
    }
}

TEST_F(CoinFountainTest, ACoinLeavesAwayFromTheTargetAndArrivesOnIt) {
    fountain->travelTime = 0.5f;
    Play(10);
    Step(2);
    ASSERT_EQ(fountain->liveCount(), 1);
    CoinFountain::ParticleState* coin = fountain->particlePool[0];
    engine::Transform* coinTr = coin->coinTr.Get();
    ASSERT_TRUE(coinTr);
    EXPECT_EQ(coinTr->GetSiblingIndex(), fountain->transform()->childCount() - 1) << "drawn on top";
    Step(3);
    const Vector3 target(0.0f, 200.0f, 0.0f);
    // Start and target are exactly 400 apart, so a greater distance means the coin moved away
    // first.
    EXPECT_GT(Vector3::Distance(coin->localPos, target), 400.0f) << "first away from the target";
    Vector3 last;
    // Stops before the frame that would pass the coin's lifetime, because a landed coin gives up
    // its transform. The last position is therefore up to one frame short of the target, which the
    // tolerance of 20 units allows for.
    while (coin->coinTr && coin->elapsed + FRAME <= coin->lifeTime) {
        Step();
        last = coin->localPos;
    }
    EXPECT_NEAR(last.y, 200.0f, 20.0f);
    EXPECT_NEAR(last.x, 0.0f, 20.0f);
}

TEST_F(CoinFountainTest, DisablingTheFountainStopsItSilently) {
    Play(100);
    Step(10);
    fountain->gameObject()->SetActive(false);
    EXPECT_EQ(fountain->liveCount(), 0);
    // Enabling the object again must not resume the effect; the 100 frames that follow would bring
    // the callback if it did.
    fountain->gameObject()->SetActive(true);
    Step(100);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(source->isPlaying() && source->clip == fountain->loopingSound);
}

TEST_F(CoinFountainTest, TwentyLiveCoinsMoveWithoutAllocating) {
    constexpr float dt = 0.05f;  // one launch a frame: the fountain stays full
    Play(1000);
    // A coin lives for 1 s, so a launch every 0.05 s keeps about 20 in flight. The 40 frames, 2 s
    // in all, fill the pool before counting begins.
    Step(40, dt);
    ASSERT_GE(fountain->liveCount(), 19);
    AllocationCounter allocations;
    // UpdateParticles is called directly so that allocations elsewhere in a frame are not counted.
    // Two seconds of updates include coins landing and being reused.
    for (int i = 0; i < 40; ++i) fountain->UpdateParticles(dt);
    EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
}  // namespace stackfall_test
