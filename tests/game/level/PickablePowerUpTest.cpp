/*
 * Follows a power-up token through its round: it drops in at a floor reset, is taken for one
 * charge, floats up, hides, and comes back at the next reset. World() builds the token with its
 * visual child, starts the level and resets the floor, so the drop has just begun when it returns.
 * Cases then call OnPlayerTriggerEntry with a human or computer racer and read the charge count
 * from the racer's power-up state.
 */
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "framework/tweening/PositionTweener.h"
#include "game/level/PickableMagnet.h"
#include "game/level/PickablePowerUp.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;

class PickablePowerUpTest : public LevelWorld {
protected:
    // A floor with one token: its trigger on the token, a floating visual child with both tweeners, which the
    // token finds itself.
    template <class T = PickablePowerUp>
    T* World() {
        BuildLevel();
        floor = AddFloor(2, 1);
        engine::GameObject* go = Make("Token", floor->gameObject());
        go->transform()->SetPosition({0.0f, 0.0f, 2.0f});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        engine::GameObject* visual = Make("visual", go);
        // Both tweens are kept at 0.3 so that the 30 steps used by the cases outlast them.
        visual->AddComponent<OrvexGameUtils::ScaleTweener>()->duration = 0.3f;
        visual->AddComponent<OrvexGameUtils::PositionTweener>()->duration = 0.3f;
        T* token = go->AddComponent<T>();
        token->triggerCollider = box;
        Start();
        floor->OnLevelReset();
        return token;
    }
    PlayerCharacter* Human() {
        PlayerCharacter* racer = Racer(0, Vector3::zero(), "Human");
        // This flag is what separates a human from a computer racer here: a token with
        // localPlayerOnly set gives nothing to a racer without it.
        racer->isLocalPlayer = true;
        return racer;
    }

    LevelFloor* floor = nullptr;
};

TEST_F(PickablePowerUpTest, ATokenDropsInAtEveryResetAndHumanTakesOneCharge) {
    PickablePowerUp* token = World();
    token->powerUpType = PowerUpType::Speed;
    ASSERT_TRUE(token->posTweener);
    engine::Transform* visual = token->posTweener->transform();
    // The visual starts raised by dropDist above the token and sinks to 0. The token object itself
    // stays put, so it is the child's local height that is measured.
    EXPECT_FLOAT_EQ(visual->localPosition().y, token->dropDist);
    Step(30, STEP);
    EXPECT_FLOAT_EQ(visual->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(token->scaleTweener->transform()->localScale().x, 1.0f);

    PlayerCharacter* human = Human();
    token->OnPlayerTriggerEntry(human);
    EXPECT_TRUE(token->pickedUp);
    EXPECT_EQ(human->GetPowerUpState(PowerUpType::Speed).pickedUpQuantity, 1);
    EXPECT_TRUE(token->gameObject()->activeSelf()) << "it floats up first";
    Step(30, STEP);
    EXPECT_FALSE(token->gameObject()->activeSelf()) << "hidden once it has risen";
    EXPECT_FLOAT_EQ(visual->localPosition().y, token->liftDist);
    // The token is hidden but the handler can still be called; the count staying at 1 shows that
    // pickedUp blocks it, not the inactive object.
    token->OnPlayerTriggerEntry(human);
    EXPECT_EQ(human->GetPowerUpState(PowerUpType::Speed).pickedUpQuantity, 1);

    floor->OnLevelReset();
    EXPECT_TRUE(token->gameObject()->activeSelf());
    EXPECT_FALSE(token->pickedUp);
    EXPECT_FLOAT_EQ(visual->localPosition().y, token->dropDist);
    token->OnPlayerTriggerEntry(human);
    EXPECT_EQ(human->GetPowerUpState(PowerUpType::Speed).pickedUpQuantity, 2);
}

TEST_F(PickablePowerUpTest, AComputerRacerLeavesAHumansTokenWhereItIs) {
    PickablePowerUp* token = World();
    PlayerCharacter* computer = Racer(1, Vector3::zero(), "Computer");
    token->OnPlayerTriggerEntry(computer);
    EXPECT_FALSE(token->pickedUp);
    EXPECT_EQ(computer->GetPowerUpState(PowerUpType::Power).pickedUpQuantity, 0);
    Step(30, STEP);
    EXPECT_TRUE(token->gameObject()->activeSelf());

    // The refused attempt did not use the token up, so the same one can be offered again without a
    // reset.
    token->localPlayerOnly = false;
    token->OnPlayerTriggerEntry(computer);
    EXPECT_EQ(computer->GetPowerUpState(PowerUpType::Power).pickedUpQuantity, 1);
}

TEST_F(PickablePowerUpTest, WithoutAPositionTweenerATakenTokenHidesAtOnce) {
    PickablePowerUp* token = World();
    // Cleared after World(), since the token has found its tweener by then. With nothing to float
    // up, it must not wait for a rise that never ends.
    token->posTweener = nullptr;
    token->OnPlayerTriggerEntry(Human());
    EXPECT_FALSE(token->gameObject()->activeSelf());
}

TEST_F(PickablePowerUpTest, TheMagnetTokenGrantsAMagnet) {
    PickableMagnet* token = World<PickableMagnet>();
    PlayerCharacter* human = Human();
    token->OnPlayerTriggerEntry(human);
    // No type is set on the token here, so the magnet comes from PickableMagnet itself. The count
    // for Power, which a plain token gives in the computer racer's case, must stay at 0.
    EXPECT_EQ(human->GetPowerUpState(PowerUpType::Magnet).pickedUpQuantity, 1);
    EXPECT_EQ(human->GetPowerUpState(PowerUpType::Power).pickedUpQuantity, 0);
}

}  // namespace
}  // namespace stackfall_test
