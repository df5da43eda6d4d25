/*
 * Checks who is knocked down when two racers meet, what it costs the victim and who is told.
 * Fighters are placed into a running match; most tests call the pair check or KnockDown
 * themselves, so the outcome is seen before any physics step, and the last two let racers run into
 * each other or onto a locked bridge. The pair check first asks whether the two may collide at
 * all, then compares strength: super power before bricks. The loser drops its stack, is thrown and
 * remembers its aggressor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "RacerFixture.h"

namespace {

using engine::Vector3;
using Stackfall::Brick;
using Stackfall::PlayerCharacter;
using CharaState = PlayerCharacter::CharaState;

// Hears who knocked whom, on top of what the recording commander writes down.
class FightCommander : public engine::Cloneable<FightCommander, stackfall_test::RecordingCommander> {
public:
    // Null entries are kept as well, so a knock-down without an aggressor still leaves a trace in
    // the list.
    void OnKnockedDownBySomebody(PlayerCharacter* otherGuy) override { knockedDownBy.push_back(otherGuy); }
    void OnKnockedSomebodyDown(PlayerCharacter* victim) override { knockedDown.push_back(victim); }
    std::vector<PlayerCharacter*> knockedDownBy;
    std::vector<PlayerCharacter*> knockedDown;
};

class PlayerCharacterKnockDownTest : public stackfall_test::RacerFixture {
protected:
    PlayerCharacterKnockDownTest() {
        world = BuildWorld();
        StartMatch(world);
    }

    // A racer of the world standing on the floor with `bricks` on its back.
    PlayerCharacter* Fighter(const Vector3& feet, int faction, int bricks, const std::string& name) {
        PlayerCharacter* racer = Racer(feet, name);
        racer->SetFactionId(faction);
        // The level has to be assigned before the bricks are asked for, because the stack is
        // filled from that level's bricks.
        racer->AssignToLevel(world.level);
        racer->AssignCommander(racer->gameObject()->AddComponent<FightCommander>());
        racer->SetBrickNumber(bricks);
        return racer;
    }
    static void GiveSuperPower(PlayerCharacter* racer) {
        (void)racer->PickupPowerUpItem(Stackfall::PowerUpType::Power);
        // In a helper ASSERT_TRUE leaves only the helper, which must return void for it. The
        // calling test would go on, already marked as failed.
        ASSERT_TRUE(racer->superPowerState().Start());
    }
    static FightCommander* Fights(const PlayerCharacter* racer) { return racer->GetComponent<FightCommander>(); }

    World world;
};

TEST_F(PlayerCharacterKnockDownTest, TheWeakerOfTwoTouchingRivalsIsKnockedDownAndDropsItsWholeStackForAnyone) {
    struct Case {
        const char* name;
        int bricksA, bricksB;
        bool superA, superB;
        int expectedVictim;  // 0 none, 1 a, 2 b
    };
    const Case cases[] = {
        {"equal stacks", 5, 5, false, false, 0},
        {"more bricks wins", 6, 5, false, false, 2},
        {"more bricks wins either way round", 5, 6, false, false, 1},
        {"the super power beats a bigger stack", 2, 9, true, false, 2},
        {"two super powers compare bricks", 3, 4, true, true, 1},
        {"two super powers and equal stacks", 4, 4, true, true, 0},
    };
    // Each row gets its own pair three units further on, so fighters left over from earlier rows
    // are out of reach.
    float x = -9.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCharacter* a = Fighter(Vector3(x, 0.0f, -5.0f), 0, c.bricksA, "A");
        PlayerCharacter* b = Fighter(Vector3(x + 0.5f, 0.0f, -5.0f), 1, c.bricksB, "B");
        x += 3.0f;
        if (c.superA) GiveSuperPower(a);
        if (c.superB) GiveSuperPower(b);
        std::vector<Brick*> stackB;
        // Remembered now, since a knocked-down b no longer holds its bricks when they are
        // examined.
        for (const auto& brick : b->bricksCollected) stackB.push_back(brick.Get());
        // Earlier rows leave their dropped bricks lying about, so only the growth of the list
        // means anything.
        const size_t looseBefore = world.level->looseBricks.size();

        // No step has run since the pair was placed, so whatever changed is the work of this one
        // call.
        PlayerCharacter::CheckKnockDownForPair(a, b);

        PlayerCharacter* victim = c.expectedVictim == 1 ? a : c.expectedVictim == 2 ? b : nullptr;
        PlayerCharacter* winner = c.expectedVictim == 1 ? b : c.expectedVictim == 2 ? a : nullptr;
        EXPECT_EQ(a->state, victim == a ? CharaState::KnockedDown : CharaState::Running);
        EXPECT_EQ(b->state, victim == b ? CharaState::KnockedDown : CharaState::Running);
        if (!victim) {
            EXPECT_EQ(a->bricksTotalCount(), c.bricksA);
            EXPECT_EQ(b->bricksTotalCount(), c.bricksB);
            // A draw counts as no knock for either side, and both keep their stacks.
            EXPECT_EQ(a->knocksReceivedCount + b->knocksReceivedCount, 0);
            continue;
        }
        EXPECT_EQ(victim->bricksTotalCount(), 0);
        // The whole stack lands in the list: 9 bricks in the row where the super power beats the
        // bigger stack.
        EXPECT_EQ(world.level->looseBricks.size(), looseBefore + size_t(victim == a ? c.bricksA : c.bricksB));
        if (victim == b) {
            for (Brick* brick : stackB) {
                EXPECT_EQ(brick->state(), Brick::BrickState::Loose);
                EXPECT_TRUE(brick->isNeutral()) << "grey, for anybody to take";
            }
        }
        EXPECT_EQ(victim->knockDownAggressor.Get(), winner);
        EXPECT_EQ(victim->knocksReceivedCount, 1);
        EXPECT_EQ(winner->knockedRivalsCount, 1);
        // Exactly one entry for each side, so neither commander is told twice.
        EXPECT_EQ(Fights(victim)->knockedDownBy, std::vector<PlayerCharacter*>{winner});
        EXPECT_EQ(Fights(winner)->knockedDown, std::vector<PlayerCharacter*>{victim});
    }
}

TEST_F(PlayerCharacterKnockDownTest, OnlyTwoRunningRivalsOffTheBridgesAndAtOneHeightCollide) {
    struct Case {
        const char* name;
        void (*setUp)(PlayerCharacter* strong, PlayerCharacter* weak, Stackfall::Bridge* bridge);
        float weakHeight;
    };
    // The pair stands 0.3 apart with 6 bricks against 2, which would normally be a knock-down.
    // Each row changes one thing that has to prevent it. The last row needs no set-up: its weaker
    // racer simply stands 1.85 higher.
    const Case cases[] = {
        {"the stronger one on a bridge", [](PlayerCharacter* s, PlayerCharacter*, Stackfall::Bridge* br) {
             s->EnterBridge(br);
         }, 0.0f},
        {"the weaker one on a bridge", [](PlayerCharacter*, PlayerCharacter* w, Stackfall::Bridge* br) {
             w->EnterBridge(br);
         }, 0.0f},
        {"jumping", [](PlayerCharacter*, PlayerCharacter* w, Stackfall::Bridge*) {
             w->Jump(w->GetWorldPos() + Vector3(0.0f, 0.0f, 5.0f), 0.0f, 2.0f, nullptr, 0.5f, 0.0f, 0.1f, 100.0f,
                     false);
         }, 0.0f},
        {"transported", [](PlayerCharacter*, PlayerCharacter* w, Stackfall::Bridge*) {
             w->state = CharaState::BeingTransported;
         }, 0.0f},
        {"already down", [](PlayerCharacter*, PlayerCharacter* w, Stackfall::Bridge*) {
             w->state = CharaState::KnockedDown;
         }, 0.0f},
        {"the same faction", [](PlayerCharacter* s, PlayerCharacter* w, Stackfall::Bridge*) {
             w->SetFactionId(s->factionId);
         }, 0.0f},
        {"dead", [](PlayerCharacter*, PlayerCharacter* w, Stackfall::Bridge*) { w->isDead = true; }, 0.0f},
        {"a floor above, overlapping in plan view", nullptr, 1.85f},
    };
    float x = -9.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCharacter* strong = Fighter(Vector3(x, 0.0f, -5.0f), 0, 6, "Strong");
        PlayerCharacter* weak = Fighter(Vector3(x + 0.3f, c.weakHeight, -5.0f), 1, 2, "Weak");
        x += 2.2f;
        if (c.setUp) c.setUp(strong, weak, world.bridge);
        // Read after the set-up, because some rows put the weaker racer into another state and
        // that one must survive.
        const CharaState before = weak->state;
        PlayerCharacter::CheckKnockDownForPair(strong, weak);
        // Asked both ways round, since the exemption may not depend on which racer is passed
        // first.
        PlayerCharacter::CheckKnockDownForPair(weak, strong);
        EXPECT_EQ(weak->state, before);
        EXPECT_EQ(weak->bricksTotalCount(), 2);
        EXPECT_EQ(weak->knocksReceivedCount, 0);
        // Takes both off the shared bridge, so the next row does not find them still on board.
        strong->EnterBridge(nullptr);
        weak->EnterBridge(nullptr);
    }
}

TEST_F(PlayerCharacterKnockDownTest, StrengthIsDecidedBetweenLivingRivalsOnly) {
    PlayerCharacter* a = Fighter(Vector3(-5.0f, 0.0f, -5.0f), 0, 6, "A");
    PlayerCharacter* b = Fighter(Vector3(5.0f, 0.0f, -5.0f), 1, 2, "B");
    // Negative means the first argument is the stronger one: 6 bricks against 2.
    EXPECT_EQ(PlayerCharacter::CompareStrength(a, b), -1);
    EXPECT_EQ(PlayerCharacter::CompareStrength(b, a), 1);
    EXPECT_TRUE(a->IsStrongerThan(b));
    EXPECT_TRUE(a->CanAttackNow(b)) << "however far apart";
    // A racer compared with itself is a tie, so it can never be its own victim.
    EXPECT_EQ(PlayerCharacter::CompareStrength(a, a), 0);
    b->isDead = true;
    EXPECT_EQ(PlayerCharacter::CompareStrength(a, b), 0) << "a dead racer is neither stronger nor weaker";
    EXPECT_EQ(PlayerCharacter::CompareStrength(b, a), 0);
    EXPECT_FALSE(a->IsStrongerThan(b));
    b->isDead = false;
    // The state alone rules out the attack; the bricks still favour a as much as before.
    b->state = CharaState::Jumping;
    EXPECT_FALSE(a->CanAttackNow(b)) << "only a running rival can be attacked";
    b->state = CharaState::Running;
    // The attacker's own place counts too: being on a bridge stops it although the rival is
    // running again.
    a->EnterBridge(world.bridge);
    EXPECT_FALSE(a->CanAttackNow(b));
}

TEST_F(PlayerCharacterKnockDownTest, CylindersTouchWithinBothRadiiAndOverlappingHeights) {
    using PC = PlayerCharacter;
    const Vector3 o(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(PC::CheckCylinderIntersection(o, Vector3(0.6f, 0.0f, 0.0f), 0.3f, 0.3f, 1.8f, 1.8f)) << "touching";
    // Each axis is within 0.6, but the distance in plan is about 0.636, so the shape is round and
    // not a box.
    EXPECT_FALSE(PC::CheckCylinderIntersection(o, Vector3(0.45f, 0.0f, 0.45f), 0.3f, 0.3f, 1.8f, 1.8f));
    EXPECT_TRUE(PC::CheckCylinderIntersection(o, Vector3(0.0f, 1.8f, 0.0f), 0.3f, 0.3f, 1.8f, 1.8f)) << "touching";
    EXPECT_FALSE(PC::CheckCylinderIntersection(o, Vector3(0.0f, 1.81f, 0.0f), 0.3f, 0.3f, 1.8f, 1.8f));
    // The same gap with the upper cylinder given first, so both vertical sides are tested.
    EXPECT_FALSE(PC::CheckCylinderIntersection(Vector3(0.0f, 1.81f, 0.0f), o, 0.3f, 0.3f, 1.8f, 1.8f));
    // The second cylinder runs from -0.5 to 0.5 and the first from 0 to 1.8: they share half a
    // unit although the lower one starts beneath.
    EXPECT_TRUE(PC::CheckCylinderIntersection(o, Vector3(0.0f, -0.5f, 0.0f), 0.3f, 0.3f, 1.8f, 1.0f));
}

TEST_F(PlayerCharacterKnockDownTest, TheVictimIsThrownAwayFromTheAggressorFacingItAndSlidesOnFallingFriction) {
    PlayerCharacter* a = Fighter(Vector3(0.0f, 0.0f, -5.0f), 0, 6, "A");
    PlayerCharacter* b = Fighter(Vector3(0.4f, 0.0f, -5.0f), 1, 2, "B");
    b->KnockDown(a);
    const Vector3 vel = b->charaController->gravityVel;
    // At 45 degrees the throw of 7 splits evenly, about 4.95 sideways and 4.95 up, which is where
    // the bound of 4.9 below comes from.
    EXPECT_NEAR(vel.magnitude(), 7.0f, 0.05f);
    EXPECT_NEAR(vel.y, 7.0f * std::sqrt(0.5f), 0.05f) << "45 degrees up";
    EXPECT_GT(vel.x, 4.9f) << "away from the aggressor, which stands at -x";
    EXPECT_NEAR(vel.z, 0.0f, 0.05f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(b->worldAngle(), -90.0f), 0.0f, 0.5f) << "facing back at it";
    // The drag is switched with the knock-down itself, so it already applies to the first step of
    // the slide.
    EXPECT_EQ(b->charaController->defaultDrag, b->fallingFriction);
    EXPECT_TRUE(b->knockedDownFlag);
    Steps(40);
    EXPECT_GT(b->GetWorldPos().x, 1.0f) << "flew off";
    // Getting up is driven by the animator, and this fighter has no skin with one. It therefore
    // stays down however many steps pass.
    EXPECT_EQ(b->state, CharaState::KnockedDown) << "without an animation it never gets up";

    // Thrown by a bomb or a step, with nobody to blame: back the way it faces.
    PlayerCharacter* c = Fighter(Vector3(-5.0f, 0.0f, -10.0f), 2, 3, "C");
    Steps(2);
    c->KnockDown(nullptr);
    // With no aggressor there is no direction to take from a position, so the throw is worked out
    // from the facing.
    EXPECT_LT(c->charaController->gravityVel.z, -4.9f) << "facing +z, thrown to -z";
    EXPECT_EQ(c->knockDownAggressor.Get(), nullptr);
    // The commander is still called, once, with null as the other racer.
    EXPECT_EQ(Fights(c)->knockedDownBy, std::vector<PlayerCharacter*>{nullptr});
}

TEST_F(PlayerCharacterKnockDownTest, TheHumanHearsItsSkinsBumpsGivenAndTaken) {
    PlayerCharacter* human = Fighter(Vector3(0.0f, 0.0f, -5.0f), 0, 6, "Human");
    human->isLocalPlayer = true;
    Stackfall::PlayerSkin* skin = Skin("HumanSkin", false);
    skin->soundBumpedSomebody = Clip("bumped");
    skin->soundSomebodyBumpedMe = Clip("ouch");
    human->AttachSkin(skin);
    // Each racer has its own speaker, so the test can tell where a sound was played and not just
    // that one was.
    human->audioSource = Make("Voice", human->gameObject())->AddComponent<engine::AudioSource>();
    PlayerCharacter* npc = Fighter(Vector3(0.4f, 0.0f, -5.0f), 1, 2, "Npc");
    npc->audioSource = Make("Voice", npc->gameObject())->AddComponent<engine::AudioSource>();

    PlayerCharacter::CheckKnockDownForPair(human, npc);
    ASSERT_EQ(npc->state, CharaState::KnockedDown);
    // The clip comes from the human's skin but sounds from the npc's speaker, so attacker and
    // place are looked up separately.
    EXPECT_EQ(npc->audioSource->clip, skin->soundBumpedSomebody) << "played where the victim is";
    EXPECT_TRUE(npc->audioSource->isPlaying());
    EXPECT_FALSE(human->audioSource->isPlaying());

    // KnockDown does not compare strength, so the weaker npc can serve as aggressor to bring out
    // the other sound.
    human->KnockDown(npc);
    EXPECT_EQ(human->audioSource->clip, skin->soundSomebodyBumpedMe);
    EXPECT_TRUE(human->audioSource->isPlaying());
}

TEST_F(PlayerCharacterKnockDownTest, TheLevelsPairCheckKnocksDownRivalsThatRunIntoEachOther) {
    PlayerCharacter* a = Fighter(Vector3(-3.0f, 0.0f, -5.0f), 0, 6, "A");
    PlayerCharacter* b = Fighter(Vector3(3.0f, 0.0f, -5.0f), 1, 2, "B");
    Steps(3);
    // They start six units apart and head straight for each other, 90 being +x and -90 being -x.
    a->MoveInDirection(90.0f, 1.0f);
    b->MoveInDirection(-90.0f, 1.0f);
    // Stops at the step in which b goes down. The limit of 100 turns a missed meeting into a
    // failed check and not an endless loop.
    for (int i = 0; i < 100 && b->state == CharaState::Running; ++i) Steps(1);
    EXPECT_EQ(b->state, CharaState::KnockedDown);
    EXPECT_EQ(a->state, CharaState::Running);
    EXPECT_EQ(b->knockDownAggressor.Get(), a);
}

TEST_F(PlayerCharacterKnockDownTest, StepsOfALockedFactionThrowBackAnotherFactionsCarrierTheWayItCame) {
    world.bridge->BuildAllSteps(0, world.level->GetFactionColor(0));
    // The owner needs no bricks and stands well away from the bridge: the lock works through its
    // faction and not through its presence.
    PlayerCharacter* owner = Fighter(Vector3(-8.0f, 0.0f, -15.0f), 0, 0, "Owner");
    PlayerCharacter* rival = Fighter(Vector3(0.0f, 0.0f, -1.5f), 1, 4, "Rival");
    (void)owner->PickupPowerUpItem(Stackfall::PowerUpType::Lock);
    // The lock is running before the rival sets off, so the very first step it reaches is already
    // closed to it.
    ASSERT_TRUE(owner->bridgeLockState().Start());
    Steps(3);
    rival->MoveInDirection(0.0f, 1.0f);
    for (int i = 0; i < 100 && rival->state == CharaState::Running; ++i) Steps(1);
    ASSERT_EQ(rival->state, CharaState::KnockedDown);
    EXPECT_EQ(rival->bricksTotalCount(), 0) << "its bricks fly off";
    // The rival came up in the +z direction, so a negative z is the way it came from.
    EXPECT_LT(rival->charaController->gravityVel.z, 0.0f) << "thrown back down the bridge";
    // The four bricks it carried would have been enough to repaint this step, so the lock is what
    // kept the colour.
    EXPECT_EQ(world.bridge->GetStep(0)->factionId(), 0) << "the locked step stays";

    // Ending the power clears the owner's flag at once, with no step in between.
    owner->bridgeLockState().End();
    EXPECT_FALSE(owner->bridgeLockOn());
}

}  // namespace
