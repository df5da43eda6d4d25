/*
 * Checks the racers' animation from the controller's states and parameters through to the pose on
 * the skin's joints. Each test starts from a freshly spawned default skin, sets animator
 * parameters, steps frames, and then reads the current state, the footstep flags or the pose. Some
 * pose checks skip the animator and ask RacerPose directly for a state and a time. Parameters are
 * inputs to the next steps, so most checks need frames to pass after a parameter is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/racers/RacerAnimatorController.h"
#include "content/racers/RacerPose.h"
#include "engine/animation/Animator.h"
#include "game/racers/CharaAnimEventReciever.h"
#include "support/AllocationCounter.h"
#include "RacerFixture.h"

namespace {

using engine::Animator;
using engine::GameObject;
using RAC = Stackfall::RacerAnimatorController;
using Stackfall::CharaAnimEventReciever;
using Stackfall::RacerPose;

class RacerAnimationTest : public stackfall_test::RacerFixture {
public:
    // A live default skin: its animator, receiver and pose.
    void SetUp() override {
        // The assertion leaves SetUp early when the skin can't be loaded, before its components
        // are looked up. GoogleTest then skips the test body, so the tests can use these pointers
        // without checking them.
        skin = Spawn("Skins/Default");
        ASSERT_NE(skin, nullptr);
        animator = skin->GetComponent<Animator>();
        receiver = skin->GetComponent<CharaAnimEventReciever>();
        pose = skin->GetComponent<RacerPose>();
    }

    // Tries the known tags in turn and returns the first that the current state carries, or "?" if
    // none fits. Returning a std::string makes later comparisons go by content, not by pointer.
    std::string Tag() const {
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        for (const char* tag : {RAC::TAG_NORMAL, RAC::TAG_FALLING, RAC::TAG_CELEBRATION}) {
            if (info.IsTag(tag)) return tag;
        }
        return "?";
    }
    bool Playing(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    GameObject* skin = nullptr;
    Animator* animator = nullptr;
    CharaAnimEventReciever* receiver = nullptr;
    RacerPose* pose = nullptr;
};

TEST_F(RacerAnimationTest, EveryStateCarriesTheTagTheRacerReads) {
    const std::pair<const char*, const char*> states[] = {
        {RAC::IDLE, RAC::TAG_NORMAL},           {RAC::RUN, RAC::TAG_NORMAL},
        {RAC::RUN_CARRYING, RAC::TAG_NORMAL},   {RAC::KNOCKED_DOWN, RAC::TAG_FALLING},
        {RAC::GET_UP, RAC::TAG_FALLING},        {RAC::CELEBRATE, RAC::TAG_CELEBRATION},
        {RAC::LOSE, RAC::TAG_CELEBRATION},      {RAC::JUMP, RAC::TAG_NORMAL},
        {RAC::TRANSPORTED, RAC::TAG_NORMAL}};
    const auto controller = RAC::Get();
    ASSERT_EQ(controller->layers.size(), 1u);
    // Ties the table to the controller: a state added there without a row here fails on the count,
    // even though the loop would not visit it.
    EXPECT_EQ(controller->layers[0].states.size(), std::size(states));
    for (const auto& [state, tag] : states) {
        // No frame is stepped after Play, so the state must be current as soon as the call
        // returns.
        animator->Play(state, 0);
        EXPECT_TRUE(Playing(state)) << state;
        EXPECT_EQ(Tag(), tag) << state;
    }
}

TEST_F(RacerAnimationTest, TheControllerOffersTheRacersParameters) {
    std::vector<std::string> names;
    for (const auto& p : RAC::Get()->parameters) names.push_back(p.name);
    const std::vector<std::string> expected = {"grounded", "knocked-down", "speed", "vert-vel", "jump-phase",
                                               "carrying", "start-running", "level-complete-win",
                                               "level-complete-loss", "gameplay-start", "jumping", "sliding"};
    // Comparing whole vectors checks the order of the parameters as well as their names, and
    // rejects extra ones.
    EXPECT_EQ(names, expected);
}

TEST_F(RacerAnimationTest, AKnockDownFallsThenGetsUpAndOnlyThenIsUprightAgain) {
    Step(2);
    animator->SetTrigger("knocked-down");
    std::vector<std::string> tags;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        // Stores a tag only when it differs from the last one, so 240 frames shrink to the
        // sequence of changes. Falling and getting up share one tag and therefore leave a single
        // entry; a brief upright moment between them would add two more and fail the comparison.
        if (tags.empty() || tags.back() != Tag()) tags.push_back(Tag());
    }
    EXPECT_EQ(tags, (std::vector<std::string>{RAC::TAG_NORMAL, RAC::TAG_FALLING, RAC::TAG_NORMAL}));
    EXPECT_TRUE(Playing(RAC::IDLE));
}

TEST_F(RacerAnimationTest, ACelebrationAndTheRunStatesFollowTheirParameters) {
    animator->SetFloat("speed", 1.0f);
    Step(20);
    EXPECT_TRUE(Playing(RAC::RUN));
    animator->SetBool("carrying", true);
    Step(20);
    EXPECT_TRUE(Playing(RAC::RUN_CARRYING));
    animator->SetTrigger("level-complete-win");
    Step(20);
    EXPECT_EQ(Tag(), RAC::TAG_CELEBRATION);
    // The carrying flag is still set here, so reaching idle also shows that a racer standing still
    // with bricks does not stay in a run state.
    animator->SetTrigger("gameplay-start");
    animator->SetFloat("speed", 0.0f);
    Step(20);
    EXPECT_TRUE(Playing(RAC::IDLE));
}

// At "speed" 2 a cycle lasts half of RUN_CYCLE; over many cycles, one left and one right step each, in turn.
TEST_F(RacerAnimationTest, EachRunCycleFiresOneLeftAndOneRightFootstep) {
    animator->SetFloat("speed", 2.0f);
    Step(30);
    ASSERT_TRUE(Playing(RAC::RUN));
    // Drops any footstep raised during the thirty warm-up frames, which would otherwise be counted
    // in the first measured frame.
    receiver->ClearFootstepFlags();
    int left = 0;
    int right = 0;
    std::string order;
    const float start = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        if (receiver->footstepLeft) ++left, order += 'L';
        if (receiver->footstepRight) ++right, order += 'R';
        // Cleared after each frame's reading so that one footstep is not counted again in the next
        // frame.
        receiver->ClearFootstepFlags();
    }
    const float cycles = animator->GetCurrentAnimatorStateInfo(0).normalizedTime - start;
    // 600 frames at 60 per second are 10 seconds; speed 2 makes that 20 seconds of animation, and
    // dividing by RUN_CYCLE gives the expected number of cycles.
    EXPECT_NEAR(cycles, 600.0f / 60.0f * 2.0f / RAC::RUN_CYCLE, 0.1f);
    // The window can open and close in mid-cycle, so a foot may be up to one step away from the
    // fractional count: 25.4 cycles can hold 25 or 26 left steps.
    EXPECT_NEAR(left, cycles, 1.0f);
    EXPECT_NEAR(right, cycles, 1.0f);
    // A repeated letter means a foot landed twice in a row: "LRLR" passes, while "LRRL" fails on
    // the second check.
    EXPECT_EQ(order.find("LL"), std::string::npos);
    EXPECT_EQ(order.find("RR"), std::string::npos);
}

TEST_F(RacerAnimationTest, ThePoseSwingsTheLegsInARunAndLiesFlatWhenKnockedDown) {
    const int run = Animator::StringToHash(RAC::RUN);
    // PoseOf takes a state hash and a time within the state, so these poses are computed without
    // playing anything. Index 0 is the left limb and index 1 the right.
    const RacerPose::Pose leftDown = RacerPose::PoseOf(run, RAC::LEFT_FOOT_DOWN);
    const RacerPose::Pose rightDown = RacerPose::PoseOf(run, RAC::RIGHT_FOOT_DOWN);
    // The landing foot is the one reaching forward (a negative pitch).
    EXPECT_LT(leftDown.legPitch[0], -30.0f);
    EXPECT_GT(leftDown.legPitch[1], 30.0f);
    EXPECT_LT(rightDown.legPitch[1], -30.0f);
    // Arms swing against the legs.
    EXPECT_GT(leftDown.armPitch[0], 20.0f);
    const RacerPose::Pose carrying = RacerPose::PoseOf(Animator::StringToHash(RAC::RUN_CARRYING), 0.25f);
    // Carrying must lean the torso further forward than the plain run does at the moment the left
    // foot lands.
    EXPECT_GT(carrying.torsoPitch, leftDown.torsoPitch);
    const RacerPose::Pose down = RacerPose::PoseOf(Animator::StringToHash(RAC::KNOCKED_DOWN), 1.0f);
    EXPECT_LT(down.hipsPitch, -80.0f);
    const RacerPose::Pose joy = RacerPose::PoseOf(Animator::StringToHash(RAC::CELEBRATE), 0.5f);
    EXPECT_GT(joy.hipsLift, 0.2f);
    EXPECT_GT(joy.armRaise[0], 120.0f);

    animator->SetTrigger("knocked-down");
    Step(60);
    // After sixty steps the racer must still be down, not yet getting up, or the joint checks
    // below would read the wrong pose.
    ASSERT_TRUE(Playing(RAC::KNOCKED_DOWN));
    const engine::Transform* hips = skin->transform()->Find("Hips");
    EXPECT_LT(hips->position().y, 0.3f);
    // Lying on its back: the body's up axis points backwards along the ground.
    EXPECT_LT(hips->up().z, -0.9f);
}

TEST_F(RacerAnimationTest, ACrossFadeBlendsTheTwoPosesAndPosingAllocatesNothing) {
    Step(2);
    animator->SetTrigger("level-complete-win");
    Step(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    // One frame into the fade the arm must already have left the idle pose by more than a degree,
    // yet not have reached the 140 degrees it passes once the fade is over.
    const float raise = pose->lastPose().armRaise[0];
    EXPECT_GT(raise, RacerPose::PoseOf(Animator::StringToHash(RAC::IDLE), 0.0f).armRaise[0] + 1.0f);
    EXPECT_LT(raise, 140.0f);
    Step(30);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_GT(pose->lastPose().armRaise[0], 140.0f);

    // Counting starts after the fade has ended, so this covers posing from a single settled state.
    stackfall_test::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) pose->ApplyFromAnimator();
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
