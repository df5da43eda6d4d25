/*
 * Checks how a camera follows a racer on a slab: its distance and field of view under different
 * brick stacks, and when it must stay put. The tests drive it in two ways: SnapToTarget puts it at
 * its goal at once, while Steps runs the world so that the gradual update acts. Most expectations
 * measure from the racer's current position, so the racer has to be at rest first. Many tests snap
 * before stepping, which gives them a known starting pose.
 */
#include "game/racers/PlayerCamera.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "RacerFixture.h"

namespace {

using engine::Vector3;
using Stackfall::PlayerCamera;
using Stackfall::PlayerCharacter;

class PlayerCameraTest : public stackfall_test::RacerFixture {
protected:
    // Google Test builds a new fixture for each test, so settings and bricks changed in one test
    // do not reach the next. The target is assigned before the steps run, so the camera already
    // has its racer while they pass.
    PlayerCameraTest() {
        Slab();
        racer = Racer(Vector3(2.0f, 0.1f, 3.0f));
        camera = Make("Camera")->AddComponent<engine::Camera>();
        playerCam = camera->gameObject()->AddComponent<PlayerCamera>();
        playerCam->targetPlayer = racer;
        Steps(5);  // the racer settles on the slab
    }
    // Carries count bricks of the given height.
    void Carry(int count, float height) {
        // The template sets the brick height and the capacity is raised to count, so each pickup
        // has room; a count of 0 picks up nothing. A failed ASSERT_TRUE leaves only this helper,
        // and the calling test goes on.
        racer->levelBrickPrefab = BrickTemplate(height);
        racer->brickCapacity = count;
        for (int i = 0; i < count; ++i) ASSERT_TRUE(racer->PickupBrick(LooseBrick(Vector3(0, -50, 0)), true));
    }
    Vector3 camPos() const { return camera->transform()->position(); }

    PlayerCharacter* racer = nullptr;
    engine::Camera* camera = nullptr;
    PlayerCamera* playerCam = nullptr;
};

TEST_F(PlayerCameraTest, ByDefaultItSitsAboveAndBehindTheRacerAndLooksDown) {
    playerCam->SnapToTarget();
    EXPECT_GT(camPos().y, racer->GetWorldPos().y + 4.0f);
    EXPECT_LT(camPos().z, racer->GetWorldPos().z);
    // A forward y below -0.5 means the view is pitched down by more than 30 degrees.
    EXPECT_LT(camera->transform()->forward().y, -0.5f);
    EXPECT_NEAR((camPos() - racer->GetWorldPos()).magnitude(), 7.0f, 1e-4f);
}

TEST_F(PlayerCameraTest, DistanceAndFieldOfViewFollowTheStackHeight) {
    struct Case {
        int bricks;
        float height;
        float distance;
        float fov;
    };
    // The taller rows fit a distance of stack height plus 5: 10 bricks of 1.0 give 15, 25 of 2.0
    // give 55, and 60 of 2.0 would give 125 but are held at 100.
    const Case cases[] = {
        {0, 0.1f, 7.0f, 60.0f},     // nothing carried
        {19, 0.1f, 7.0f, 60.0f},    // 1.9 units: below the height at which anything changes
        {10, 1.0f, 15.0f, 80.0f},   // 10 units: the widest view
        {25, 2.0f, 55.0f, 80.0f},   // taller: further away, no wider
        {60, 2.0f, 100.0f, 80.0f},  // the distance stops at its largest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bricks << " bricks of " << c.height);
        // Bricks left from the previous row would add to this row's stack height.
        racer->RemoveAllBricks();
        Carry(c.bricks, c.height);
        playerCam->SnapToTarget();
        EXPECT_NEAR((camPos() - racer->GetWorldPos()).magnitude(), c.distance, 1e-3f);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3f);
        // The snap already reached the goal, so these steps show that the gradual update does not
        // drift to another one.
        Steps(60);
        EXPECT_NEAR(playerCam->curDist, c.distance, 1e-2f) << "the blend settles on the same goal";
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-2f);
    }
}

TEST_F(PlayerCameraTest, ReversedBoundsNeverFlipTheClamp) {
    playerCam->distanceMin = 20.0f;
    playerCam->distanceMax = 5.0f;
    Carry(10, 1.0f);
    playerCam->SnapToTarget();
    // A stack of 10 units asks for about 15, which lies between the swapped bounds; the lower
    // bound wins and gives 20.
    EXPECT_NEAR(playerCam->curDist, 20.0f, 1e-4f);
    EXPECT_FALSE(playerCam->ValidateSettings().empty());
}

TEST_F(PlayerCameraTest, AfterEnteringGameplayModeABlendWithTheRacerStillLeavesTheCameraInPlace) {
    playerCam->SnapToTarget();
    const Vector3 snapped = camPos();
    playerCam->EnterGameplayMode();
    // Checked after every step, since a jump in mid-blend could be over by the last one.
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        ASSERT_NEAR((camPos() - snapped).magnitude(), 0.0f, 1e-4f) << "step " << i;
    }
}

TEST_F(PlayerCameraTest, WhileTheTargetIsDeadTheCameraHoldsStill) {
    playerCam->SnapToTarget();
    const Vector3 held = camPos();
    racer->isDead = true;
    racer->TeleportTo(Vector3(30.0f, 0.0f, 30.0f), 90.0f, 0.0f);
    Steps(20);
    playerCam->SnapToTarget();
    // Exact equality, because neither the steps nor the snap may move the camera at all.
    EXPECT_EQ(camPos(), held);
    racer->isDead = false;
    Steps(20);
    // The racer is now some 39 units away, so a limit of 10 proves the chase without needing the
    // blend to be finished.
    EXPECT_GT((camPos() - held).magnitude(), 10.0f) << "follows again once alive";
}

TEST_F(PlayerCameraTest, InPodiumModeTheStepUpdateLeavesTheCameraToTheTween) {
    playerCam->SnapToTarget();
    engine::Camera* podium = Make("PodiumCam")->AddComponent<engine::Camera>();
    podium->transform()->SetPositionAndRotation(Vector3(-10.0f, 3.0f, 40.0f), engine::Quaternion::Euler(10, 180, 0));
    podium->fieldOfView = 35.0f;
    playerCam->EnterPodiumMode(podium, 0.5f);
    Steps(10);
    const Vector3 midway = camPos();
    EXPECT_GT((midway - podium->transform()->position()).magnitude(), 0.1f) << "still on its way";
    Steps(20);
    EXPECT_NEAR((camPos() - podium->transform()->position()).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 35.0f, 1e-4f);
    Steps(10);
    EXPECT_NEAR((camPos() - podium->transform()->position()).magnitude(), 0.0f, 1e-4f)
        << "the racer does not pull it back";
}

TEST_F(PlayerCameraTest, SettingsTellEveryReversedBoundAndNegativeSmoothing) {
    EXPECT_TRUE(playerCam->ValidateSettings().empty());
    playerCam->fovMin = 90.0f;
    playerCam->distanceMin = 200.0f;
    playerCam->rotationSmoothingTime = -1.0f;
    // The comparison includes order: the distance message comes first although fovMin was set
    // first.
    const std::vector<std::string> expected = {"distanceMin: must not exceed distanceMax",
                                               "fovMin: must not exceed fovMax",
                                               "rotationSmoothingTime: must be 0 or more"};
    EXPECT_EQ(playerCam->ValidateSettings(), expected);
}

}  // namespace
