/*
 * Checks the effect objects that racers carry for power-ups, slowdown, lock and respawn. The first
 * test reads the loaded templates without making copies; the second starts the effects on a live
 * racer and watches the same objects switch on and off. The racer's own references to the effect
 * roots are used throughout, so an object that exists but isn't wired up fails as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/PowerUpType.h"
#include "RacerFixture.h"

namespace {

using engine::GameObject;
using Stackfall::PlayerCharacter;
using Stackfall::PowerUpType;

class RacerEffectsTest : public stackfall_test::RacerFixture {};

// The objects a racer's effects switch on, in both templates: each shows something, all start off, and
// none can be run into, stood on or picked up.
TEST_F(RacerEffectsTest, BothTemplatesCarryAllSixEffectObjectsSwitchedOffAndWithoutColliders) {
    for (const std::string& path : {db.playerBasePrefab, db.npcBasePrefab}) {
        SCOPED_TRACE(path);
        GameObject* racer = engine::Resources::Load(path);
        ASSERT_NE(racer, nullptr);
        auto* chara = racer->GetComponent<PlayerCharacter>();
        for (engine::Transform* fx : {chara->superPowerFxRoot.Get(), chara->superSpeedFxRoot.Get(),
                                      chara->magnetFxRoot.Get(), chara->lockFxRoot.Get(),
                                      chara->slowDownFxRoot.Get(), chara->respawnFxRoot.Get()}) {
            ASSERT_NE(fx, nullptr);
            SCOPED_TRACE(fx->name());
            // Reads the object's own switch, not that of its parents, so the result doesn't depend
            // on whether the template itself is active.
            EXPECT_FALSE(fx->gameObject()->activeSelf());
            EXPECT_TRUE(fx->IsChildOf(racer->transform()));
            std::vector<engine::MeshRenderer*> meshes;
            fx->gameObject()->GetComponentsInChildren(true, meshes);
            std::vector<engine::ParticleSystem*> particles;
            fx->gameObject()->GetComponentsInChildren(true, particles);
            // Either kind of visual is enough, so an effect may consist of meshes alone or
            // particles alone.
            EXPECT_GT(meshes.size() + particles.size(), 0u) << "shows something";
            std::vector<engine::Collider*> colliders;
            fx->gameObject()->GetComponentsInChildren(true, colliders);
            EXPECT_TRUE(colliders.empty());
        }
    }
}

TEST_F(RacerEffectsTest, ARacerShowsTheObjectOfEachEffectWhileItRunsAndBurstsOnRespawn) {
    PlayerCharacter* racer = Racer(engine::Vector3(0.0f, 0.0f, 0.0f));
    for (int t = 0; t < 4; ++t) {
        // The state is taken by reference before the pickup, so that Start acts on the racer's own
        // state and not on a copy. Values 0 to 3 are cast to the enum in turn.
        auto& powerUp = racer->GetPowerUpState(PowerUpType(t));
        (void)racer->PickupPowerUpItem(PowerUpType(t));
        ASSERT_TRUE(powerUp.Start());
    }
    ASSERT_TRUE(racer->slowdownState.Start());
    for (engine::Transform* fx : {racer->superPowerFxRoot.Get(), racer->superSpeedFxRoot.Get(),
                                  racer->magnetFxRoot.Get(), racer->lockFxRoot.Get(), racer->slowDownFxRoot.Get()}) {
        // Stricter than the template check: every parent must be active too, so the object can
        // really be seen.
        EXPECT_TRUE(fx->gameObject()->activeInHierarchy()) << fx->name();
    }
    racer->StartRespawnFX();
    auto* burst = racer->respawnFxRoot->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isPlaying());
    // No frame is stepped after StartRespawnFX, so the particles must be emitted within the call
    // itself.
    EXPECT_GT(burst->particleCount(), 0) << "a burst, at once";
    // Ending the effects must also switch off the respawn object, which was started by a separate
    // call; the magnet stands for the power-ups.
    racer->EndEffectStates();
    EXPECT_FALSE(racer->respawnFxRoot->gameObject()->activeSelf());
    EXPECT_FALSE(racer->magnetFxRoot->gameObject()->activeSelf());
}

}  // namespace
