/*
 * Runs a real animator beside a racer to check both directions of their link: the state the
 * animator is in decides when a knock-down ends, and the racer writes its run parameters into the
 * animator. The controller is built in code and handed to the animator before the skin carrying it
 * is attached to the racer; a few steps then let the pair settle. The tests set racer fields
 * directly, step the world and read the result from racer, commander and animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "RacerFixture.h"

namespace {

using engine::Vector3;
using Mode = engine::AnimatorConditionMode;
using Type = engine::AnimatorControllerParameterType;
using Stackfall::PlayerCharacter;
using AnimType = PlayerCharacter::CharaAnimType;

class GetUpCommander : public engine::Cloneable<GetUpCommander, Stackfall::PlayerCommanderBase> {
public:
    void OnGotUpFromKnockDown() override { ++gotUp; }
    int gotUp = 0;
};

// The racer's parameters, and a knock-down that falls, lies and gets up before it stands again.
std::shared_ptr<engine::AnimatorController> KnockDownController() {
    auto c = std::make_shared<engine::AnimatorController>("racer");
    for (const char* name : {"speed", "vert-vel", "jump-phase"}) c->AddParameter(name, Type::Float);
    for (const char* name : {"grounded", "carrying"}) c->AddParameter(name, Type::Bool);
    for (const char* name : {"knocked-down", "start-running", "gameplay-start", "jumping"})
        c->AddParameter(name, Type::Trigger);
    engine::AnimatorControllerLayer& base = c->AddLayer("Base");
    const int idle = base.AddState("idle", std::make_shared<engine::AnimationClip>("idle", 1.0f, true), "normal");
    // Fall and getup share the "falling" tag, so the racer sees one unbroken Falling period across
    // two clips. That is why the test below expects a single Falling entry.
    const int fall = base.AddState("fall", std::make_shared<engine::AnimationClip>("fall", 0.3f, false), "falling");
    const int getup = base.AddState("getup", std::make_shared<engine::AnimationClip>("getup", 0.3f, false), "falling");
    // An any-state transition also applies while fall itself is playing; with the self-transition
    // off, a repeated trigger cannot restart the clip.
    base.AddAnyStateTransition(fall).AddCondition(Mode::If, 0, "knocked-down").canTransitionToSelf = false;
    // No condition here: the transition waits for the clip to play out, so a knock-down lasts
    // through both 0.3 s clips.
    base.states[fall].AddTransition(getup).hasExitTime = true;
    base.states[getup].AddTransition(idle).hasExitTime = true;
    return c;
}

class PlayerCharacterAnimationTest : public stackfall_test::RacerFixture {
protected:
    PlayerCharacterAnimationTest() {
        Slab();
        racer = Racer(Vector3(0.0f, 0.1f, 0.0f));
        commander = racer->gameObject()->AddComponent<GetUpCommander>();
        racer->AssignCommander(commander);
        Stackfall::PlayerSkin* skin = Skin("Model", true);
        animator = skin->gameObject()->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(KnockDownController());
        racer->AttachSkin(skin);
        Steps(3);
    }
    PlayerCharacter* racer = nullptr;
    GetUpCommander* commander = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(PlayerCharacterAnimationTest, AKnockedDownRacerRisesOnlyWhenTheFallHasPlayedAndItStandsAgain) {
    ASSERT_EQ(racer->GetCurAnimationType(), AnimType::Normal);
    // The knock-down is set up field by field instead of through KnockDown, so no throw is
    // involved and the animation alone has to end it.
    racer->state = PlayerCharacter::CharaState::KnockedDown;
    racer->knockedDownFlag = true;
    racer->knockedDownAnimationWaiting = true;
    std::vector<AnimType> seen;
    // The limit of 60 steps makes a racer that never rises fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 60 && racer->state == PlayerCharacter::CharaState::KnockedDown; ++i) {
        Steps(1);
        // Only changes are recorded, so many steps spent in one type leave a single entry.
        if (seen.empty() || seen.back() != racer->GetCurAnimationType()) seen.push_back(racer->GetCurAnimationType());
    }
    EXPECT_EQ(racer->state, PlayerCharacter::CharaState::Running);
    EXPECT_EQ(seen, (std::vector<AnimType>{AnimType::Falling, AnimType::Normal}));
    EXPECT_EQ(commander->gotUp, 1);
    EXPECT_FALSE(racer->knockedDownFlag) << "the trigger is set once";
}

TEST_F(PlayerCharacterAnimationTest, EveryStepWritesTheRunParameters) {
    racer->runAnimationNominalSpeed = 4.0f;
    racer->MoveInDirection(0.0f, 1.0f);
    Steps(10);
    const int speed = engine::Animator::StringToHash("speed");
    // The parameter is a ratio to the nominal speed: with controlAnimSpeed 1 and curSpeed 6, for
    // example, 6 / 4 gives 1.5.
    EXPECT_NEAR(animator->GetFloat(speed), racer->controlAnimSpeed * racer->curSpeed / 4.0f, 1e-5f);
    EXPECT_TRUE(animator->GetBool(engine::Animator::StringToHash("grounded")));
    EXPECT_FALSE(animator->GetBool(engine::Animator::StringToHash("carrying")));
}

}  // namespace
