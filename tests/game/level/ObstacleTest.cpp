/*
 * Checks what a racer sets off by touching a bomb or a puddle, and how a floor reset arms the
 * obstacle again. World() builds the obstacle under a floor, starts the level and resets the
 * floor, so a case begins with an armed obstacle. Cases with a racer call OnPlayerTriggerEntry
 * directly, except the last, where physics steps have to deliver the touch. Once touched by a
 * running racer, the obstacle counts as picked up and ignores later racers until the floor's next
 * OnLevelReset. Shared behaviour runs as parameterised cases on both kinds; knock-down and
 * slow-down have cases of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "framework/character/CharaController.h"
#include "game/data/GameConstants.h"
#include "game/level/BombObstacle.h"
#include "game/level/SlowDownObstacle.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;
using State = PlayerCharacter::CharaState;

// What a bomb and a puddle share, so each case runs on both.
struct ObstacleParts {
    PlayerObstacle* obstacle = nullptr;
    // Holds explosionFx on the bomb and activationFx on the puddle, so a shared case can check one
    // field for either kind.
    engine::GameObject* goneOffFx = nullptr;
    engine::GameObject* defusedFx = nullptr;
    OrvexGameUtils::ScaleTweener* scale = nullptr;
};

// The bool parameter picks the kind. TEST_F cases on this fixture have no parameter, so they must
// pass true or false to World() themselves and not call GetParam(). The alias below gives the
// parameterised cases a suite name of their own.
class ObstacleTest : public LevelWorld, public ::testing::WithParamInterface<bool> {
protected:
    // A floor with one obstacle of the kind at pos: a trigger box, an inactive navigation cut-out and sound
    // source found among its children, a shrinking visual and the two effects.
    ObstacleParts World(bool bomb, const Vector3& pos = Vector3(0.0f, 0.0f, 2.0f)) {
        BuildLevel();
        floor = AddFloor(2, 1);
        engine::GameObject* go = Make(bomb ? "Bomb" : "Puddle", floor->gameObject());
        go->transform()->SetPosition(pos);
        go->SetLayer(GameLayers::TRIGGER_VOLUME);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({1.0f, 1.0f, 1.0f});
        box->SetCenter({0.0f, 0.5f, 0.0f});
        engine::GameObject* cut = Make("nav", go);
        // Starts disabled, so that Armed() can hold only after something has switched it on.
        cut->AddComponent<engine::NavMeshObstacle>()->SetEnabled(false);
        // Must not play by itself, or the bomb case could not tell the explosion sound from one
        // started at activation.
        cut->AddComponent<engine::AudioSource>()->playOnAwake = false;
        engine::GameObject* visual = Make("visual", go);
        ObstacleParts parts;
        parts.scale = visual->AddComponent<OrvexGameUtils::ScaleTweener>();
        parts.goneOffFx = Make("goneOff", go);
        parts.defusedFx = Make("defused", go);
        sound = engine::AudioClip::Tone("boom", 220.0f, 0.5f);
        if (bomb) {
            auto* b = go->AddComponent<BombObstacle>();
            b->explosionFx = parts.goneOffFx;
            b->defusedFx = parts.defusedFx;
            b->scaleTweener = parts.scale;
            b->explosionSound = sound;
            parts.obstacle = b;
        } else {
            auto* s = go->AddComponent<SlowDownObstacle>();
            s->activationFx = parts.goneOffFx;
            s->defusedFx = parts.defusedFx;
            s->scaleTweener = parts.scale;
            s->activateionSound = sound;
            parts.obstacle = s;
        }
        // The trigger is handed over by hand, unlike the cut-out and the sound source, which the
        // obstacle has to find. Armed() reads it without a null check and so depends on this line.
        parts.obstacle->triggerCollider = box;
        Start();
        // The reset has to follow Start(), which initialises the components. It leaves the visual
        // at the start of its grow-in, and no step runs before World() returns, so a case can
        // still see that starting scale.
        floor->OnLevelReset();
        return parts;
    }

    // Needs three things at once: not spent, cut-out enabled, trigger enabled. A cut-out that was
    // not found gives false instead of a crash. A false result does not tell which part failed.
    static bool Armed(const ObstacleParts& p) {
        return !p.obstacle->pickedUp && p.obstacle->navObastacle && p.obstacle->navObastacle->enabled() &&
               p.obstacle->triggerCollider->enabled();
    }

    LevelFloor* floor = nullptr;
    std::shared_ptr<engine::AudioClip> sound;
};

// Each case runs on the bomb (true) and on the puddle (false).
using EitherObstacleTest = ObstacleTest;

TEST_P(EitherObstacleTest, SpawnArmsTheObstacleAndGrowsItInWithItsEffectsHidden) {
    ObstacleParts p = World(GetParam());
    EXPECT_TRUE(Armed(p)) << "found its navigation cut-out among inactive children and switched it on";
    EXPECT_TRUE(p.obstacle->soundSource);
    EXPECT_FALSE(p.goneOffFx->activeSelf());
    EXPECT_FALSE(p.defusedFx->activeSelf());
    // Read before any step, while the tween is still at its start. The 40 steps below must outlast
    // the tween, since the scale is then expected to be exactly 1.
    EXPECT_LT(p.scale->transform()->localScale().x, 0.01f);
    Step(40, STEP);
    EXPECT_FLOAT_EQ(p.scale->transform()->localScale().x, 1.0f);
}

TEST_P(EitherObstacleTest, ARacerThatIsNotRunningPassesOverWithoutSettingItOff) {
    ObstacleParts p = World(GetParam());
    PlayerCharacter* racer = Racer(0);
    // The same obstacle meets the four states in turn with no reset between them, so one wrong
    // trigger would also fail the rounds after it. Knock count and slow-down are both checked
    // because the case does not know which kind it runs on.
    for (State state : {State::KnockedDown, State::Jumping, State::BeingTransported, State::Celebrating}) {
        SCOPED_TRACE("state " + std::to_string(int(state)));
        racer->state = state;
        p.obstacle->OnPlayerTriggerEntry(racer);
        EXPECT_TRUE(Armed(p));
        EXPECT_FALSE(racer->slowdownOn());
        EXPECT_EQ(racer->knocksReceivedCount, 0);
    }
    racer->state = State::Running;
    p.obstacle->OnPlayerTriggerEntry(racer);
    EXPECT_FALSE(Armed(p)) << "it stayed armed for the first racer that runs";
}

TEST_P(EitherObstacleTest, ARacerWithThePowerPowerUpDefusesItAndItIsSpentAllTheSame) {
    ObstacleParts p = World(GetParam());
    PlayerCharacter* racer = Racer(0);
    GiveBricks(racer, 3);
    // The power-up needs a charge before it can start. Both steps are asserted, because without a
    // running power-up the racer would simply be hit and the checks below would mislead.
    ASSERT_TRUE(racer->PickupPowerUpItem(PowerUpType::Power));
    ASSERT_TRUE(racer->superPowerState().Start());
    p.obstacle->OnPlayerTriggerEntry(racer);
    // Defusing spends the obstacle just as going off does; what differs is the effect shown and
    // that the racer keeps running with its 3 bricks.
    EXPECT_TRUE(p.obstacle->pickedUp);
    EXPECT_FALSE(p.obstacle->navObastacle->enabled()) << "a spent obstacle no longer blocks paths";
    EXPECT_TRUE(p.defusedFx->activeSelf());
    EXPECT_FALSE(p.goneOffFx->activeSelf());
    EXPECT_EQ(racer->state, State::Running);
    EXPECT_EQ(racer->bricksTotalCount(), 3);
    EXPECT_FALSE(racer->slowdownOn());
    Step(40, STEP);
    EXPECT_LT(p.scale->transform()->localScale().x, 0.01f) << "shrunk away, its object still active";
    EXPECT_TRUE(p.obstacle->gameObject()->activeSelf());
    // This racer has no power-up, so an obstacle that was still live would knock it down or slow
    // it.
    PlayerCharacter* next = Racer(1);
    p.obstacle->OnPlayerTriggerEntry(next);
    EXPECT_EQ(next->knocksReceivedCount, 0) << "once per reset";
    EXPECT_FALSE(next->slowdownOn());
}

// Bool() yields false and true, and the lambda turns them into readable suffixes, as in
// BombAndPuddle/EitherObstacleTest.<case>/Bomb. Without it the suffixes would be mere indices.
INSTANTIATE_TEST_SUITE_P(BombAndPuddle, EitherObstacleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Bomb" : "Puddle"; });

TEST_F(ObstacleTest, TheBombKnocksTheRacerDownAndScattersItsStackWithoutAnAggressor) {
    ObstacleParts p = World(true);
    PlayerCharacter* racer = Racer(0);
    GiveBricks(racer, 4);
    p.obstacle->OnPlayerTriggerEntry(racer);
    EXPECT_EQ(racer->state, State::KnockedDown);
    EXPECT_EQ(racer->knocksReceivedCount, 1);
    // The bomb is nobody's hit: the racer is knocked down, yet no other racer is recorded as the
    // cause.
    EXPECT_FALSE(racer->knockDownAggressor);
    EXPECT_EQ(racer->bricksTotalCount(), 0);
    EXPECT_TRUE(p.goneOffFx->activeSelf());
    EXPECT_TRUE(p.obstacle->soundSource->isPlaying());
    // The clip was given to the bomb, not to the audio source, so finding it here shows that the
    // bomb passed it on before playing.
    EXPECT_EQ(p.obstacle->soundSource->clip, sound);
    floor->OnLevelReset();
    EXPECT_TRUE(Armed(p)) << "the next reset arms it again";
    EXPECT_FALSE(p.goneOffFx->activeSelf());
}

TEST_F(ObstacleTest, TheSlowDownSlowsTheRacerOnceWithoutRestartingARunningSlowDown) {
    ObstacleParts p = World(false);
    PlayerCharacter* racer = Racer(0);
    p.obstacle->OnPlayerTriggerEntry(racer);
    ASSERT_TRUE(racer->slowdownOn());
    EXPECT_FLOAT_EQ(racer->slowdownState.duration, GameConstants::slowdownDuration);
    EXPECT_TRUE(p.goneOffFx->activeSelf());
    // Lets the slow-down run for a while, so that a restart would show as a changed elapsed time.
    Step(50, STEP);
    float elapsed = racer->slowdownState.elapsed;
    // Without this reset the puddle would still be spent and the second entry would prove nothing.
    // No step runs between reading elapsed and comparing it, so the two values must match.
    floor->OnLevelReset();
    p.obstacle->OnPlayerTriggerEntry(racer);
    EXPECT_TRUE(p.obstacle->pickedUp);
    EXPECT_FLOAT_EQ(racer->slowdownState.elapsed, elapsed) << "a second puddle does not lengthen it";
}

// A racer as the templates build it runs into the bomb: the trigger reaches the bomb, and the racer is thrown
// back the way it came, facing the bomb.
TEST_F(ObstacleTest, ARunningRacerThatTouchesTheBombFliesAwayFromIt) {
    // The trigger is 1 deep and centred on z = 0.6, so it reaches from 0.1 to 1.1. The runner's
    // capsule has radius 0.3 around z = 0 and so overlaps it from the start, with its centre on
    // the near side.
    ObstacleParts p = World(true, Vector3(0.0f, 0.0f, 0.6f));
    // A box 1 high centred at y = -0.5 has its top at y = 0, level with the capsule's lowest
    // point: 0.9 - 1.8 / 2 = 0.
    Box("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f))->gameObject()->SetLayer(GameLayers::GROUND);
    engine::GameObject* go = Make("Runner");
    go->SetLayer(GameLayers::RACER);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    go->AddComponent<OrvexGameUtils::CharaController>()->groundLayerMask = GameLayers::GROUND_MASK;
    auto* racer = go->AddComponent<PlayerCharacter>();
    // This racer is put together by hand instead of by Racer(), so it has to be tied to the level
    // here.
    racer->AssignToLevel(level);
    Steps(2);
    ASSERT_EQ(racer->state, State::KnockedDown);
    EXPECT_TRUE(p.obstacle->pickedUp);
    // Taken after the knock-down, so the comparison below measures the throw and not the approach.
    float z = racer->transform()->position().z;
    Steps(10);
    EXPECT_LT(racer->transform()->position().z, z) << "thrown along -z, away from the bomb";
    // The remainder maps an angle to the range -180 to 180, so a full turn counts as no turn:
    // 359.995 becomes -0.005 and passes, where a plain comparison with 0 would fail.
    EXPECT_NEAR(std::remainder(racer->charaController->worldAngle(), 360.0f), 0.0f, 0.01f)
        << "facing back along the throw, towards the bomb";
}

}  // namespace
}  // namespace stackfall_test
