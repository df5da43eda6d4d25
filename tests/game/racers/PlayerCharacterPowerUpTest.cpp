/*
 * Follows power-ups from the charge that pays for them to the effect on the racer. A charge comes
 * either from pickups kept on the racer or from the stock in the assigned user's profile; Start
 * spends one, the steps run the effect down, and it ends by itself or through End. The fixture
 * counts the racer's change notifications in one field, which tests set back to zero before the
 * part they measure. The profile's event is shared by all users, so a racer has to be released
 * from its user before that user goes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/data/User.h"
#include "RacerFixture.h"

namespace {

using engine::Vector3;
using Stackfall::PlayerCharacter;
using Stackfall::PowerUpType;
using Stackfall::User;

class PlayerCharacterPowerUpTest : public stackfall_test::RacerFixture {
protected:
    PlayerCharacterPowerUpTest() {
        world = BuildWorld();
        racer = WorldRacer(world, Vector3(0.0f, 0.0f, -5.0f), 0);
        StartMatch(world);
        // Subscribed last, so notifications raised while the racer is placed and the match starts
        // are not counted.
        racer->onPowerUpsChanged.Subscribe([this] { ++changes; });
    }
    // An effect object as the templates have one: a child switched off.
    engine::Ref<engine::Transform> Fx(const char* name) {
        engine::GameObject* go = Make(name, racer->gameObject());
        go->SetActive(false);
        return go->transform();
    }
    // Steps until the effect ends, at most `limit` seconds; the seconds it ran.
    float RunOut(const PlayerCharacter::EffectState& effect, float limit) {
        int steps = 0;
        // The limit ends the wait for an effect that never stops; the caller then sees a time that
        // is too long.
        while (effect.active && steps * STEP < limit) {
            Steps(1);
            ++steps;
        }
        return steps * STEP;
    }

    World world;
    PlayerCharacter* racer = nullptr;
    int changes = 0;
};

TEST_F(PlayerCharacterPowerUpTest, APickedUpChargeIsSpentBeforeABoughtOneAndWithNeitherTheStartIsRefused) {
    User user;
    ASSERT_TRUE(user.AddPowerUp(PowerUpType::Speed, 1));
    racer->AssignUser(&user);
    // Clears picked-up charges, so the quantity of 2 below is exactly one bought plus one picked
    // up.
    racer->ResetPickedUpPowerUps();
    auto& speed = racer->GetPowerUpState(PowerUpType::Speed);
    EXPECT_TRUE(racer->PickupPowerUpItem(PowerUpType::Speed));
    EXPECT_EQ(speed.quantity(), 2);
    changes = 0;

    ASSERT_TRUE(speed.Start());
    EXPECT_EQ(speed.pickedUpQuantity, 0);
    EXPECT_EQ(user.superSpeedCount, 1) << "a picked-up charge never touches the stock";
    EXPECT_EQ(user.pickedUpItemsUsed, 1);
    EXPECT_EQ(user.purchasedItemsUsed, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(speed.Start()) << "running: not started again, nothing paid";
    EXPECT_EQ(user.superSpeedCount, 1);
    speed.End();
    // The refused start in between raised nothing, so End takes the count from 1 to 2.
    EXPECT_EQ(changes, 2);

    ASSERT_TRUE(speed.Start());
    EXPECT_EQ(user.superSpeedCount, 0);
    EXPECT_EQ(user.purchasedItemsUsed, 1) << "a bought charge is taken once per start";
    speed.End();

    // Both stocks are now empty. The refusal must also leave the usage counters at one each, as
    // they count charges spent and not attempts.
    EXPECT_FALSE(speed.CanBeActivated());
    EXPECT_FALSE(speed.Start());
    EXPECT_FALSE(racer->superSpeedOn());
    EXPECT_EQ(user.purchasedItemsUsed, 1);
    EXPECT_EQ(user.pickedUpItemsUsed, 1);
    // The user is a local and dies before the fixture's racer does, so the racer has to let go of
    // it here.
    racer->AssignUser(nullptr);
}

TEST_F(PlayerCharacterPowerUpTest, AComputerRacerSpendsOnlyWhatItPickedUp) {
    auto& magnet = racer->GetPowerUpState(PowerUpType::Magnet);
    EXPECT_TRUE(racer->CanPickupPowerUp(PowerUpType::Magnet));
    // No user is assigned, so there is no bought stock to fall back on and an empty pickup count
    // alone refuses the start.
    EXPECT_FALSE(magnet.Start());
    EXPECT_TRUE(racer->PickupPowerUpItem(PowerUpType::Magnet));
    EXPECT_TRUE(racer->PickupPowerUpItem(PowerUpType::Magnet));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(magnet.Start());
    EXPECT_EQ(magnet.quantity(), 1);
    magnet.End();
    racer->OnLevelReset();
    EXPECT_EQ(magnet.quantity(), 0) << "picked-up charges last one match";
}

TEST_F(PlayerCharacterPowerUpTest, EachEffectShowsItsObjectForItsDurationAndChangesTheRacer) {
    racer->superPowerFxRoot = Fx("aura");
    racer->superSpeedFxRoot = Fx("streaks");
    racer->magnetFxRoot = Fx("ring");
    racer->lockFxRoot = Fx("shield");
    racer->slowDownFxRoot = Fx("cloud");
    struct Case {
        const char* name;
        PlayerCharacter::EffectState* effect;
        engine::Transform* fx;
        float duration;
        // A pointer to the racer's own query, so each row checks the public answer as well as the
        // effect state behind it.
        bool (PlayerCharacter::*on)() const;
    };
    const Case cases[] = {
        {"power", &racer->superPowerState(), racer->superPowerFxRoot.Get(), 10.0f, &PlayerCharacter::superPowerOn},
        {"speed", &racer->superSpeedState(), racer->superSpeedFxRoot.Get(), 5.0f, &PlayerCharacter::superSpeedOn},
        {"magnet", &racer->magnetState(), racer->magnetFxRoot.Get(), 10.0f, &PlayerCharacter::magnetOn},
        {"lock", &racer->bridgeLockState(), racer->lockFxRoot.Get(), 10.0f, &PlayerCharacter::bridgeLockOn},
        {"slow-down", &racer->slowdownState, racer->slowDownFxRoot.Get(), 5.0f, &PlayerCharacter::slowdownOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start without a charge is refused, so the charges are topped up before each case.
        for (auto& powerUp : racer->powerUpStates) powerUp.pickedUpQuantity = 1;
        ASSERT_TRUE(c.effect->Start());
        EXPECT_TRUE((racer->*c.on)());
        EXPECT_TRUE(c.fx->gameObject()->activeSelf());
        EXPECT_EQ(c.effect->nt(), 0.0f);
        Steps(10);
        // nt is the share of the duration that has passed: 10 steps are 0.2 seconds, which gives
        // 0.02 for a ten-second effect and 0.04 for a five-second one.
        EXPECT_NEAR(c.effect->nt(), 10 * STEP / c.duration, 1e-4f);
        // Adds back the 10 steps already run. Two steps of slack absorb rounding in the summed
        // time, and the limit of 20 seconds is twice the longest duration, so a stuck effect fails
        // here.
        EXPECT_NEAR(RunOut(*c.effect, 20.0f) + 10 * STEP, c.duration, 2 * STEP);
        EXPECT_FALSE((racer->*c.on)());
        EXPECT_FALSE(c.fx->gameObject()->activeSelf());
        // The share falls back to 0 at the end instead of resting at 1.
        EXPECT_EQ(c.effect->nt(), 0.0f);
    }
}

TEST_F(PlayerCharacterPowerUpTest, SpeedDoublesAndTheSlowDownHalvesTheRunSpeedSoTogetherTheyGiveTheBase) {
    for (auto& powerUp : racer->powerUpStates) powerUp.pickedUpQuantity = 1;
    EXPECT_EQ(racer->finalRunSpeed(), 8.0f);
    ASSERT_TRUE(racer->superSpeedState().Start());
    EXPECT_EQ(racer->finalRunSpeed(), 16.0f);
    ASSERT_TRUE(racer->slowdownState.Start());
    EXPECT_EQ(racer->finalRunSpeed(), 8.0f);
    EXPECT_FALSE(racer->slowdownState.Start()) << "a slow-down is not restarted while it runs";
    // Ending one effect leaves the other's factor in place: 8 / 2 = 4. The speed is worked out
    // from whatever is active, so the order of starting and ending does not matter.
    racer->superSpeedState().End();
    EXPECT_EQ(racer->finalRunSpeed(), 4.0f);
    EXPECT_EQ(racer->finalZappingRadius(), racer->zappingRadius);
    ASSERT_TRUE(racer->magnetState().Start());
    EXPECT_EQ(racer->finalZappingRadius(), racer->zappingRadius * 4.0f);

    // The respawn effect is not one of the timed states above, yet EndEffectStates must switch its
    // object off along with them.
    racer->respawnFxRoot = Fx("burst");
    racer->StartRespawnFX();
    racer->EndEffectStates();
    EXPECT_FALSE(racer->slowdownOn());
    EXPECT_FALSE(racer->magnetOn());
    EXPECT_FALSE(racer->respawnFxRoot->gameObject()->activeSelf());
}

TEST_F(PlayerCharacterPowerUpTest, WithTheMagnetTheRacerGathersBricksFourTimesAsFarAway) {
    Steps(3);
    Stackfall::Brick* b = world.level->CreateBrick();
    // One unit to the side lies outside the normal gathering radius but inside four times that
    // radius. The brick has the racer's own faction and colour, so distance is what decides.
    b->transform()->SetPosition(racer->GetWorldPos() + Vector3(1.0f, 0.05f, 0.0f));
    b->OnSpawn(0, world.level->GetFactionColor(0), nullptr);
    // As many steps as after the magnet starts, so the brick had the same chance to be gathered
    // without it.
    Steps(3);
    EXPECT_EQ(racer->bricksTotalCount(), 0);
    (void)racer->PickupPowerUpItem(PowerUpType::Magnet);
    ASSERT_TRUE(racer->magnetState().Start());
    Steps(3);
    EXPECT_EQ(racer->bricksTotalCount(), 1);
}

TEST_F(PlayerCharacterPowerUpTest, ALockTellsTheLevelWhichLocksEveryBridgeForTheFaction) {
    (void)racer->PickupPowerUpItem(PowerUpType::Lock);
    ASSERT_TRUE(racer->bridgeLockState().Start());
    // The mask holds one bit per faction, so faction 0 sets 1 << 0 = 1, and ending the lock must
    // clear that bit again.
    EXPECT_EQ(world.bridge->lockedFactionMask(), 1 << 0);
    racer->bridgeLockState().End();
    EXPECT_EQ(world.bridge->lockedFactionMask(), 0);
}

// Racers are destroyed with their level while the profile lives on in the application.
TEST_F(PlayerCharacterPowerUpTest, ADestroyedRacerNoLongerHearsTheProfile) {
    User user;
    // The listener list is static and may already hold others, so the checks compare against this
    // starting count and not against zero.
    const size_t listeners = User::onPowerUpsChanged.count();
    racer->AssignUser(&user);
    racer->AssignUser(&user);
    EXPECT_EQ(User::onPowerUpsChanged.count(), listeners + 1) << "one subscription, however often assigned";
    EXPECT_EQ(racer->playerName, user.playerName);
    changes = 0;
    ASSERT_TRUE(user.AddPowerUp(PowerUpType::Power, 2));
    EXPECT_EQ(changes, 1) << "the racer passes the profile's change on";

    engine::Object::DestroyImmediate(racer->gameObject());
    EXPECT_EQ(User::onPowerUpsChanged.count(), listeners);
    // Raises the event once more after the racer is gone; a subscription left behind would call
    // into a destroyed object.
    EXPECT_TRUE(user.AddPowerUp(PowerUpType::Power, 1));

    // One that was never woken goes the same way.
    engine::GameObject* asleep = Make("Asleep");
    // Switched off before the component is added, so the racer never wakes. Unsubscribing
    // therefore must not depend on having been woken, since assigning a user subscribes even a
    // sleeping racer.
    asleep->SetActive(false);
    auto* sleeper = asleep->AddComponent<PlayerCharacter>();
    sleeper->AssignUser(&user);
    EXPECT_EQ(User::onPowerUpsChanged.count(), listeners + 1);
    engine::Object::DestroyImmediate(asleep);
    EXPECT_EQ(User::onPowerUpsChanged.count(), listeners);
    EXPECT_TRUE(user.AddPowerUp(PowerUpType::Power, 1));
}

}  // namespace
