/*
 * Steps trails and particle systems frame by frame and checks how many points or particles are
 * alive. Both effects outlive their source: after emission stops, what exists ages out by its own
 * lifetime, while Clear removes it at once.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/RuntimeFixture.h"

namespace engine {
namespace {

class EffectRendererTest : public stackfall_test::RuntimeFixture {};

TEST_F(EffectRendererTest, TrailDropsPointsWhileEmittingAndForgetsOldOnes) {
    GameObject* go = Make("Brick");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    for (int i = 0; i < 5; ++i) {
        go->transform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        Step();
    }
    EXPECT_EQ(trail->positionCount(), 5);
    // Points are kept oldest first, so the last index holds the newest position.
    EXPECT_EQ(trail->GetPosition(4), Vector3(4.0f, 0.0f, 0.0f));

    trail->emitting = false;
    Step(10);  // 10 frames > 0.1 s
    EXPECT_EQ(trail->positionCount(), 0);

    trail->emitting = true;
    Step();
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectRendererTest, ParticlesPlayStopAndDieOut) {
    GameObject* go = Make("Splash");
    // Inactive while it is set up, because the system plays on activation and has to find its
    // burst and rates already in place.
    go->SetActive(false);
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->loop = false;
    fx->duration = 0.5f;
    fx->emissionRate = 60.0f;
    fx->startLifetime = 0.25f;
    fx->burstCount = 3;
    EXPECT_FALSE(fx->isPlaying());

    go->SetActive(true);  // plays on activation
    EXPECT_TRUE(fx->isPlaying());
    // The burst is there at once, before any frame has been stepped.
    EXPECT_EQ(fx->particleCount(), 3);
    Step(12);
    EXPECT_TRUE(fx->isEmitting());
    EXPECT_GT(fx->particleCount(), 3);
    EXPECT_LE(fx->particleCount(), 16);  // lifetime 0.25 s at 60 per second, plus rounding
    // Emission ends at 0.5 s and a particle lives 0.25 s, so nothing can be left after 0.75 s.
    Step(60);                            // past the one cycle and the last lifetime
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0);

    fx->Play();
    Step(5);
    fx->Stop();
    // Stopped means no longer emitting: isPlaying turns false while particles are still alive.
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_GT(fx->particleCount(), 0);  // live particles fade out
    fx->Clear();
    EXPECT_TRUE(fx->isStopped());
}

}  // namespace
}  // namespace engine
