/*
 * Lays step 0 through the bridge and checks what that one step then shows: its grown visual, its
 * faction's colour, its lock overlay and its take-over event. SetUp builds a six-step bridge and a
 * racer of faction 2, so bit 2 of a lock mask decides whether the step is locked. The step is
 * fetched after PutDownBrick, because an unbuilt index has no step. Tweened values are read after
 * Steps has let time pass.
 */
#include <gtest/gtest.h>

#include "LevelWorld.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;

class BridgeStepTest : public LevelWorld {
protected:
    void SetUp() override {
        BuildLevel();
        floor = AddFloor(1, 1);
        bridge = AddBridge(floor, 6);
        Start();
        level->matchInProgress = true;
        builder = Racer(2);
    }
    engine::GameObject* Overlay(BridgeStep* step) const { return step->lockOverlayRoot->gameObject(); }

    LevelFloor* floor = nullptr;
    Bridge* bridge = nullptr;
    PlayerCharacter* builder = nullptr;
};

TEST_F(BridgeStepTest, AStepKeepsTheLayoutScaleOnItsRootWhileItsVisualGrowsIn) {
    bridge->PutDownBrick(builder, nullptr, 0);
    BridgeStep* step = bridge->GetStep(0);
    Vector3 layoutScale = bridge->stepData[0].scale;
    // The growing visual must be a separate object, or its tween would overwrite the layout scale
    // on the root.
    EXPECT_NE(step->scaleTweener->gameObject(), step->gameObject());
    EXPECT_NE(step->scaleTweener.Get(), step->lockOverlayScaleTweener.Get());
    Steps(30);
    EXPECT_EQ(step->transform()->localScale(), layoutScale);
    EXPECT_EQ(step->scaleTweener->transform()->localScale(), Vector3::one());
    const auto& material = step->colorTweener->GetComponent<engine::MeshRenderer>()->sharedMaterials()[0];
    EXPECT_EQ(material->color(), level->GetFactionColor(2));
}

TEST_F(BridgeStepTest, AStepLaidWhileItsFactionIsLockedShowsItsOverlay) {
    bridge->SetLockMask(1 << 2);
    bridge->PutDownBrick(builder, nullptr, 0);
    BridgeStep* step = bridge->GetStep(0);
    EXPECT_TRUE(step->locked);
    EXPECT_TRUE(Overlay(step)->activeSelf());
    // The lock moves to faction 3, so bit 2 is clear and the step unlocks.
    bridge->SetLockMask(1 << 3);
    EXPECT_FALSE(step->locked);
}

TEST_F(BridgeStepTest, AnAnimatedUnlockKeepsTheOverlayUntilItHasShrunk) {
    bridge->PutDownBrick(builder, nullptr, 0);
    BridgeStep* step = bridge->GetStep(0);
    step->SyncLockState(true, true);
    ASSERT_TRUE(Overlay(step)->activeSelf());
    // With false as second argument the unlock is animated: the overlay is still active after 5
    // steps and gone after 15.
    step->SyncLockState(false, false);
    EXPECT_TRUE(Overlay(step)->activeSelf());
    Steps(5);
    EXPECT_TRUE(Overlay(step)->activeSelf()) << "still shrinking";
    Steps(10);
    EXPECT_FALSE(Overlay(step)->activeSelf());

    step->SyncLockState(true, true);
    step->SyncLockState(false, true);
    EXPECT_FALSE(Overlay(step)->activeSelf()) << "without animation it goes at once";
}

TEST_F(BridgeStepTest, InitLockMaskAppliesTheFactionsBitAtOnce) {
    bridge->PutDownBrick(builder, nullptr, 0);
    BridgeStep* step = bridge->GetStep(0);
    step->InitLockMask(1 << 2);
    EXPECT_TRUE(step->locked);
    EXPECT_TRUE(Overlay(step)->activeSelf());
    // A mask of all ones includes bit 2, so the step stays locked.
    step->InitLockMask(~0);
    EXPECT_TRUE(step->locked);
    step->InitLockMask(0);
    EXPECT_FALSE(Overlay(step)->activeSelf());
}

TEST_F(BridgeStepTest, TakingOverFiresItsEventAndRecoloursTheStep) {
    bridge->PutDownBrick(builder, nullptr, 0);
    BridgeStep* step = bridge->GetStep(0);
    int takeOvers = 0;
    step->onTakeOver.Subscribe([&] { ++takeOvers; });
    PlayerCharacter* other = Racer(5);
    // Step 0 is already built, so this changes its owner and keeps the same BridgeStep object,
    // which is why the earlier pointer still works.
    bridge->PutDownBrick(other, nullptr, 0);
    EXPECT_EQ(takeOvers, 1);
    EXPECT_EQ(step->factionId(), 5);
    Steps(30);
    const auto& material = step->colorTweener->GetComponent<engine::MeshRenderer>()->sharedMaterials()[0];
    EXPECT_EQ(material->color(), level->GetFactionColor(5));
}

}  // namespace
}  // namespace stackfall_test
