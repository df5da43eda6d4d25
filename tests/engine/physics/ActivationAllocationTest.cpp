#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/physics/PhysicsScene.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vector3;

// Counts its notifications, so a toggle that allocates nothing is also seen to have been heard.
class EnableCounter : public engine::Cloneable<EnableCounter, engine::Behaviour> {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

// Runs a round of toggles from its Update, as a pool does in the game, and counts what that round allocated.
class UpdateToggler : public engine::Cloneable<UpdateToggler, engine::Behaviour> {
public:
    void Update() override {
        stackfall_test::AllocationCounter allocations;
        if (round) round();
        lastCount = allocations.count();
    }
    std::function<void()> round;
    int64_t lastCount = -1;
};

// A pooled brick as the level world hands it out: a kinematic body with a solid box, a trigger child and
// two behaviours, resting inside a static trigger zone on a floor.
class ActivationAllocationTest : public stackfall_test::PhysicsFixture {
public:
    ActivationAllocationTest() {
        Floor();
        zone = Box("Zone", Vector3(0, 1, 0), Vector3(4, 2, 4));
        zone->SetIsTrigger(true);
        zoneLog = zone->gameObject()->AddComponent<stackfall_test::TriggerLog>();
        brick = Make("Brick");
        brick->transform()->SetPosition(Vector3(0, 0.5f, 0));
        brick->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        solid = brick->AddComponent<engine::BoxCollider>();
        counter = brick->AddComponent<EnableCounter>();
        brick->AddComponent<stackfall_test::TriggerLog>();
        engine::GameObject* pickup = Make("Pickup", brick);
        pickup->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
        pickupBox = pickup->AddComponent<engine::BoxCollider>();
        pickupBox->SetIsTrigger(true);
        pickup->AddComponent<EnableCounter>();
        Steps(2);
    }

    // One pooled round trip, with the trigger child switched off and on while the brick is out.
    void Toggle() {
        brick->SetActive(false);
        brick->SetActive(true);
        pickupBox->SetEnabled(false);
        pickupBox->SetEnabled(true);
        solid->SetEnabled(false);
        solid->SetEnabled(true);
    }

    engine::BoxCollider* zone;
    stackfall_test::TriggerLog* zoneLog;
    engine::GameObject* brick;
    engine::BoxCollider* solid;
    engine::BoxCollider* pickupBox;
    EnableCounter* counter;
};

TEST_F(ActivationAllocationTest, TogglingAWarmObjectAndItsCollidersAllocatesNothing) {
    for (int i = 0; i < 3; ++i) {
        Toggle();
        Steps(1);
    }
    const int enablesBefore = counter->enables;
    const int disablesBefore = counter->disables;
    constexpr int TOGGLES = 20;
    stackfall_test::AllocationCounter allocations;
    for (int i = 0; i < TOGGLES; ++i) Toggle();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(counter->enables - enablesBefore, TOGGLES);
    EXPECT_EQ(counter->disables - disablesBefore, TOGGLES);
}

// Inside a frame the enable-order list cannot close its holes; once it has grown to a frame's toggles, later
// frames with as many reuse it.
TEST_F(ActivationAllocationTest, TogglingDuringUpdateAllocatesNothingOnceAFrameOfItIsWarm) {
    auto* toggler = Make("Pool")->AddComponent<UpdateToggler>();
    toggler->round = [this] {
        for (int i = 0; i < 10; ++i) Toggle();
    };
    Steps(3);
    for (int frame = 0; frame < 3; ++frame) {
        Steps(1);
        EXPECT_EQ(toggler->lastCount, 0) << "frame " << frame;
    }
}

// The kept physics state must act as new: back inside the zone it enters again, leaving gave no exit, and
// a box resized while away comes back at its new size.
TEST_F(ActivationAllocationTest, AnObjectBackFromThePoolEntersItsTriggerAgainAtItsNewSize) {
    ASSERT_EQ(zoneLog->events, (std::vector<std::string>{"+Brick", "+Pickup"}));
    zoneLog->events.clear();
    brick->SetActive(false);
    Steps(2);
    EXPECT_TRUE(zoneLog->events.empty()) << "going away inside a trigger gives no exit";
    EXPECT_EQ(solid->bounds().size(), Vector3::zero());

    solid->SetSize(Vector3(2, 1, 2));
    brick->SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"+Brick", "+Pickup"}));
    EXPECT_NEAR(solid->bounds().size().x, 2.0f, 1e-4f);

    pickupBox->SetEnabled(false);
    Steps(1);
    pickupBox->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"+Brick", "+Pickup", "+Pickup"}));
}

}  // namespace
