/*
 * Checks when trigger enter and exit callbacks are raised, by comparing the exact event lists that
 * logs on the objects collect. The fixture starts with the runner already inside the zone, and
 * events appear as the physics steps run. Tests then change activity, position, parenting, layers
 * or ignored pairs between steps and look at what was added. The order within a list matters, and
 * a list keeps growing until a test clears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/MathAssertions.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"

namespace {

using engine::Vector3;
using Events = std::vector<std::string>;

// A trigger volume "Zone" at the origin and a dynamic capsule "Runner" that can stand in it; both log.
class TriggerTest : public stackfall_test::PhysicsFixture {
public:
    // The zone spans -1 to 1 in x and 0 to 2 in y. The runner is 1.8 tall with its feet at 0.1, so
    // it fits inside from 0.1 to 1.9 and the first steps find an overlap.
    TriggerTest() {
        zone = Box("Zone", Vector3(0, 1, 0), Vector3(2, 2, 2));
        zone->SetIsTrigger(true);
        zoneLog = zone->gameObject()->AddComponent<stackfall_test::TriggerLog>();
        runner = Runner("Runner", Vector3(0, 0.1f, 0));
        runnerLog = runner->gameObject()->AddComponent<stackfall_test::TriggerLog>();
        driver = runner->gameObject()->AddComponent<stackfall_test::VelocityDriver>();
    }

    // These are public because the functions in EntryCase reach them from outside the class.
    engine::BoxCollider* zone;
    engine::CapsuleCollider* runner;
    stackfall_test::TriggerLog* zoneLog;
    stackfall_test::TriggerLog* runnerLog;
    stackfall_test::VelocityDriver* driver;
};

struct EntryCase {
    const char* name;
    std::function<void(TriggerTest&)> leave;  // undoes the overlap without an exit
    std::function<void(TriggerTest&)> enter;  // makes it begin again
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

class TriggerEntryTest : public TriggerTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TriggerEntryTest, BeginningInsideEntersOnceAndMovingOutExitsOnce) {
    // Three steps but one event: staying inside does not repeat the enter.
    Steps(3);
    ASSERT_EQ(zoneLog->events, Events{"+Runner"});
    ASSERT_EQ(runnerLog->events, Events{"+Zone"});
    zoneLog->events.clear();
    runnerLog->events.clear();

    // The logs are not cleared after this, so an exit raised by leaving would show up in the lists
    // compared below.
    GetParam().leave(*this);
    Steps(3);
    GetParam().enter(*this);
    Steps(5);
    EXPECT_EQ(zoneLog->events, Events{"+Runner"}) << "going away inside gives no exit; coming back one enter";
    EXPECT_EQ(runnerLog->events, Events{"+Zone"});

    // At 10 units a second a step covers 0.2. The runner is clear once its centre passes 1 + 0.3 =
    // 1.3, after about seven steps; thirty leave plenty of room.
    driver->velocity = Vector3(10, 0, 0);
    Steps(30);
    EXPECT_EQ(zoneLog->events, (Events{"+Runner", "-Runner"}));
    EXPECT_EQ(runnerLog->events, (Events{"+Zone", "-Zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerEntryTest,
    ::testing::Values(
        EntryCase{"TriggerEnabled", [](TriggerTest& t) { t.zone->SetEnabled(false); },
                  [](TriggerTest& t) { t.zone->SetEnabled(true); }},
        EntryCase{"ColliderEnabled", [](TriggerTest& t) { t.runner->SetEnabled(false); },
                  [](TriggerTest& t) { t.runner->SetEnabled(true); }},
        EntryCase{"ObjectActivated", [](TriggerTest& t) { t.runner->gameObject()->SetActive(false); },
                  [](TriggerTest& t) { t.runner->gameObject()->SetActive(true); }},
        EntryCase{"Teleported",
                  [](TriggerTest& t) {
                      // Leaving by a teleport is a real exit; clear it so only the return is counted.
                      t.runner->transform()->SetPosition(Vector3(10, 0.1f, 0));
                      // The exit is raised during a step, so one has to run before the logs are
                      // cleared.
                      t.Steps(1);
                      t.zoneLog->events.clear();
                      t.runnerLog->events.clear();
                  },
                  [](TriggerTest& t) { t.runner->transform()->SetPosition(Vector3(0, 0.1f, 0)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The zone's hook changes the hierarchy while events are still being delivered. Whoever it pools
// becomes inactive at once and must miss the enter call still due to it, while the zone goes on to
// hear the second runner.
TEST_F(TriggerTest, CallbacksMayDeactivateMoveAndPoolTheObjectsInvolved) {
    engine::CapsuleCollider* second = Runner("Second", Vector3(0.5f, 0.1f, 0));
    auto* secondLog = second->gameObject()->AddComponent<stackfall_test::TriggerLog>();
    engine::GameObject* pool = Make("Pool");
    pool->SetActive(false);
    // The zone pools whatever enters it: re-parented under an inactive pool object.
    zoneLog->onEnter = [pool](engine::Collider* other) { other->transform()->SetParent(pool->transform()); };
    Steps(3);
    EXPECT_EQ(zoneLog->events, (Events{"+Runner", "+Second"}));
    EXPECT_TRUE(runnerLog->events.empty()) << "pooled before its own call";
    EXPECT_TRUE(secondLog->events.empty());

    // Without this the zone would pool the runner again as soon as it came back.
    zoneLog->onEnter = nullptr;
    // As a root object the runner is active again, still inside the zone, and enters anew. No
    // "-Runner" comes before that, since being deactivated raised no exit. "Second" stays in the
    // pool and adds nothing.
    runner->transform()->SetParent(nullptr);
    Steps(3);
    EXPECT_EQ(zoneLog->events, (Events{"+Runner", "+Second", "+Runner"}));
    EXPECT_EQ(runnerLog->events, Events{"+Zone"});
}

TEST_F(TriggerTest, PairsNeedARigidBodyAndFollowKinematicBodiesUnderMovingParents) {
    // With the runner out of the way, the zone's log can show only the pairs built here.
    runner->gameObject()->SetActive(false);
    // The block fills 0 to 1 in x and y, inside the zone, yet neither has a rigid body, so no pair
    // forms.
    engine::BoxCollider* block = Box("Block", Vector3(0.5f, 0.5f, 0), Vector3::one());
    auto* blockLog = block->gameObject()->AddComponent<stackfall_test::TriggerLog>();
    Steps(3);
    EXPECT_TRUE(zoneLog->events.empty()) << "static trigger and static collider";

    // A kinematic brick whose trigger volume sits on a child, carried by a moving parent into the block.
    engine::GameObject* carrier = Make("Carrier");
    carrier->transform()->SetPosition(Vector3(5, 0, 5));
    engine::GameObject* brick = Make("Brick", carrier);
    brick->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
    brick->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* brickLog = brick->AddComponent<stackfall_test::TriggerLog>();
    auto* pickable = Make("Pickable", brick)->AddComponent<engine::SphereCollider>();
    pickable->SetIsTrigger(true);
    pickable->SetRadius(0.2f);
    Steps(3);
    EXPECT_TRUE(blockLog->events.empty());
    // Only the parent is moved. The brick's local height of 0.5 puts it at (0.5, 0.5, 0), the
    // centre of the block and within the zone, and a single step must notice both overlaps.
    carrier->transform()->SetPosition(Vector3(0.5f, 0, 0));
    Steps(1);
    // The block is told the name of the collider's own object, "Pickable", not that of the brick
    // holding the body.
    EXPECT_EQ(blockLog->events, Events{"+Pickable"});
    // The rigid body's object hears its colliders' triggers; two trigger volumes make a pair as well.
    EXPECT_EQ(brickLog->events, (Events{"+Zone", "+Block"}));
    EXPECT_TRUE(engine::testing::VectorNear(brick->GetComponent<engine::Rigidbody>()->position(),
                                            Vector3(0.5f, 0.5f, 0), 1e-5f));
}

TEST_F(TriggerTest, IgnoredPairsAndLayersRaiseNoTriggers) {
    Steps(2);
    // The runner does not move; ignoring a pair that already overlaps ends it with an exit.
    engine::Physics::IgnoreCollision(zone, runner);
    Steps(2);
    EXPECT_EQ(zoneLog->events, (Events{"+Runner", "-Runner"}));
    // The pair is allowed again, but the layers are parted before a step runs, so no enter comes
    // between. This shows the layer rule holding the pair off by itself.
    engine::Physics::IgnoreCollision(zone, runner, false);
    runner->gameObject()->SetLayer(9);
    engine::Physics::IgnoreLayerCollision(0, 9);
    Steps(2);
    EXPECT_EQ(zoneLog->events, (Events{"+Runner", "-Runner"}));
    engine::Physics::IgnoreLayerCollision(0, 9, false);
    Steps(2);
    EXPECT_EQ(zoneLog->events, (Events{"+Runner", "-Runner", "+Runner"}));
}

// A kinematic brick whose trigger volume sinks into a static floor, as bricks lie on a level's floor.
TEST_F(TriggerTest, ABrickAtRestOnTheFloorEntersOnceAndHearsLayerChangesAndMoves) {
    runner->gameObject()->SetActive(false);
    engine::BoxCollider* floor = Floor();
    engine::GameObject* brick = Make("Brick");
    // The volume is 0.2 high, so it reaches from -0.05 to 0.15 and sinks 0.05 into the floor,
    // whose top is at 0. At x = 5 it is well clear of the zone.
    brick->transform()->SetPosition(Vector3(5, 0.05f, 5));
    brick->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* brickLog = brick->AddComponent<stackfall_test::TriggerLog>();
    auto* pickable = brick->AddComponent<engine::BoxCollider>();
    pickable->SetSize(Vector3(0.4f, 0.2f, 0.6f));
    pickable->SetIsTrigger(true);
    Steps(50);
    EXPECT_EQ(brickLog->events, Events{"+Floor"});

    // The layer changes alone, with nothing moving: out when the matrix parts the layers, in when it joins.
    engine::Physics::IgnoreLayerCollision(0, 9);
    // Brick and floor still share a layer here, so parting layers 0 and 9 changes nothing until
    // the brick moves to layer 9.
    Steps(2);
    brick->SetLayer(9);
    Steps(2);
    brick->SetLayer(0);
    Steps(2);
    EXPECT_EQ(brickLog->events, (Events{"+Floor", "-Floor", "+Floor"}));
    // The floor's top drops to -2.5, below the volume's underside at -0.05. The static side moves
    // this time and the brick must still hear its exit.
    floor->transform()->SetPosition(Vector3(0, -3, 0));
    Steps(2);
    EXPECT_EQ(brickLog->events, (Events{"+Floor", "-Floor", "+Floor", "-Floor"})) << "the floor moved away";
}

}  // namespace
