/*
 * Checks sphere casts and sphere overlaps: what they hit, in which order, under which filters and
 * at what cost in memory. Scenes are built from simple shapes so that distances can be worked out
 * by hand, and the results are compared by object name. The filter test changes the global trigger
 * switch, which applies to queries that pass UseGlobal. The allocation tests first run their work
 * until its memory has grown, then count what further rounds allocate.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/math/MathAssertions.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Vector3;
using engine::testing::VectorNear;

class PhysicsQueriesTest : public stackfall_test::PhysicsFixture {
protected:
    // Returns names in the order in which the query reports the colliders, which is the order the
    // tests compare. The buffer holds 16, so anything beyond that would be missing from the list.
    std::vector<std::string> Overlapping(
        const Vector3& center, float radius, uint32_t mask = engine::LayerMask::ALL,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        std::array<engine::Collider*, 16> found{};
        int count = Physics::OverlapSphereNonAlloc(center, radius, found, mask, triggers);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(found[static_cast<size_t>(i)]->name());
        return names;
    }
};

struct CastCase {
    const char* name;
    std::function<void()> build;
    // How far the sphere's centre travels, not the distance to the surface. For the box it is 2 -
    // 0.25 = 1.75, as the cast starts 2 above the top face with a radius of 0.25.
    float distance;
    Vector3 normal;
};

TEST_F(PhysicsQueriesTest, SphereCastReportsTheFirstHitOfEachShape) {
    const float slope = 20.0f;
    const float rad = slope * engine::Mathf::Deg2Rad;
    const std::vector<CastCase> cases = {
        {"box", [this] { Box("Target", Vector3(0, -0.5f, 0), Vector3(4, 1, 4)); }, 1.75f, Vector3::up()},
        {"rotated box",
         [&] {
             // The cast starts 2.5 above the box's centre. The sphere stops when its centre is 0.5
             // + 0.25 from the box's centre along the tilted normal, which takes 0.75 / cos(20°),
             // about 0.798, off the drop and leaves about 1.702.
             auto* box = Box("Target", Vector3(0, -0.5f, 0), Vector3(4, 1, 4));
             box->transform()->SetRotation(engine::Quaternion::Euler(0, 0, slope));
             Physics::SyncTransforms();  // a moved transform counts for queries from here on
         },
         // The top face's plane lies 0.5 from the box's centre along the tilted normal.
         2.5f - 0.75f / engine::Mathf::Cos(rad),
         Vector3(-engine::Mathf::Sin(rad), engine::Mathf::Cos(rad), 0)},
        {"sphere", [this] { Make("Target")->AddComponent<engine::SphereCollider>(); }, 1.25f, Vector3::up()},
        {"scaled sphere",
         [this] {
             engine::GameObject* go = Make("Target");
             // The vertical scale of 2 turns the default radius of 0.5 into 1, so the top is at y
             // = 1 and the distance is 2 - 1 - 0.25 = 0.75.
             go->transform()->SetLocalScale(Vector3(1, 2, 1));
             go->AddComponent<engine::SphereCollider>();
         },
         0.75f, Vector3::up()},
        {"mesh",
         [this] {
             auto* collider = Make("Target")->AddComponent<engine::MeshCollider>();
             engine::Mesh mesh;
             mesh.vertices = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
             // Both triangles are wound so that the cross product of their edges points up,
             // towards the cast.
             mesh.triangles = {0, 1, 2, 0, 2, 3};
             collider->SetMesh(mesh);
         },
         1.75f, Vector3::up()},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case names its shape Target and puts it at the same place, so the previous world
        // has to go before the next is built.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        c.build();
        engine::RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(Vector3(0, 2, 0), 0.25f, Vector3::down(), hit, 10.0f));
        EXPECT_EQ(hit.collider->name(), "Target");
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        EXPECT_TRUE(VectorNear(hit.normal, c.normal, 2e-3f));
        // The contact lies on the sphere where it stopped, opposite the normal.
        const Vector3 center = Vector3(0, 2, 0) + Vector3::down() * hit.distance;
        EXPECT_TRUE(VectorNear(hit.point, center - c.normal * 0.25f, 5e-3f));
    }
}

TEST_F(PhysicsQueriesTest, SphereCastPassesOverWhatItStartsInAndStopsShortOfItsLength) {
    Floor();
    engine::CapsuleCollider* self = Runner("Self", Vector3(0, 0.1f, 0));
    engine::RaycastHit hit;
    // Cast from inside the capsule, as a character's ground check does.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0.55f, 0), 0.25f, Vector3::down(), hit, 1.0f));
    EXPECT_EQ(hit.collider->name(), "Floor");
    EXPECT_NEAR(hit.distance, 0.3f, 1e-3f);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
    // A length of 0.29 ends 0.01 short of the floor. The hit still held the floor from the cast
    // before, so the empty collider shows that a miss clears it.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0.55f, 0), 0.25f, Vector3::down(), hit, 0.29f));
    EXPECT_FALSE(hit.collider);
    // Cast from outside, the same capsule is hit, and the hit names its body's transform.
    ASSERT_TRUE(Physics::SphereCast(Vector3(-3, 1, 0), 0.25f, Vector3::right(), hit, 5.0f));
    EXPECT_EQ(hit.collider.Get(), self);
    EXPECT_EQ(hit.rigidbody(), self->attachedRigidbody());
    // The capsule's side is at x = -0.3 and the sphere's front starts at -2.75, which leaves 2.45
    // to travel.
    EXPECT_NEAR(hit.distance, 2.45f, 1e-3f);
}

struct FilterCase {
    const char* name;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    // Matters only with UseGlobal. The first two cases set it against their own trigger choice, to
    // show that an explicit Ignore or Collide wins over the global switch.
    bool globalHitsTriggers;
    const char* cast;                     // first hit, "" for none
    std::vector<std::string> overlapped;  // in enable order
};

TEST_F(PhysicsQueriesTest, LayerMaskAndTriggerSwitchChooseWhatQueriesSee) {
    const uint32_t layer0 = 1u << 0;
    const uint32_t layer8 = 1u << 8;
    const std::vector<FilterCase> cases = {
        {"ignore triggers",
         engine::LayerMask::ALL,
         QueryTriggerInteraction::Ignore,
         true,
         "Floor",
         {"Floor"}},
        {"collide with triggers",
         engine::LayerMask::ALL,
         QueryTriggerInteraction::Collide,
         false,
         "Zone",
         {"Floor", "Zone"}},
        {"global says yes",
         engine::LayerMask::ALL,
         QueryTriggerInteraction::UseGlobal,
         true,
         "Zone",
         {"Floor", "Zone"}},
        {"global says no",
         engine::LayerMask::ALL,
         QueryTriggerInteraction::UseGlobal,
         false,
         "Floor",
         {"Floor"}},
        {"zone's layer only", layer8, QueryTriggerInteraction::Collide, true, "Zone", {"Zone"}},
        {"floor's layer only", layer0, QueryTriggerInteraction::Collide, true, "Floor", {"Floor"}},
        {"no layer", 0, QueryTriggerInteraction::Collide, true, "", {}},
    };
    Floor();
    // The zone fills y = 0 to 1 above the floor, so a cast from above meets it first whenever it
    // is visible, and reaches the floor only when it is filtered out.
    engine::BoxCollider* zone = Box("Zone", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
    zone->SetIsTrigger(true);
    zone->gameObject()->SetLayer(8);
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, as the switch keeps its value from one query to the next.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        engine::RaycastHit hit;
        bool found =
            Physics::SphereCast(Vector3(0, 3, 0), 0.2f, Vector3::down(), hit, 10.0f, c.mask, c.triggers);
        // The collider is read only after a hit; on a miss the empty name stands for none.
        EXPECT_EQ(found ? hit.collider->name() : std::string(), c.cast);
        // The sphere reaches from y = -0.2 to 0.4 and so touches both the floor and the zone,
        // leaving the choice to the filters.
        EXPECT_EQ(Overlapping(Vector3(0, 0.1f, 0), 0.3f, c.mask, c.triggers), c.overlapped);
    }
}

TEST_F(PhysicsQueriesTest, OverlapSphereListsCollidersInEnableOrderUpToTheBuffer) {
    engine::BoxCollider* a = Box("A", Vector3(0.5f, 0, 0), Vector3::one());
    Box("B", Vector3(-0.5f, 0, 0), Vector3::one());
    Box("Far", Vector3(5, 0, 0), Vector3::one());
    // A child collider of a dynamic body is reported as itself.
    engine::CapsuleCollider* body = Runner("Body", Vector3(0, -0.5f, 0.6f), 0.2f, 1.0f);
    Box("Part", Vector3(0, 0, 0.6f), Vector3(0.2f, 0.2f, 0.2f), body->gameObject());
    // Switching off and on moves A behind the colliders enabled after it, although it was created
    // first.
    a->SetEnabled(false);
    a->SetEnabled(true);  // now enabled last
    EXPECT_EQ(Overlapping(Vector3::zero(), 0.7f), (std::vector<std::string>{"B", "Body", "Part", "A"}));

    std::array<engine::Ref<engine::Collider>, 2> two;
    // Four colliders are in reach, but the count is what was written to the buffer, and the two
    // kept are the earliest enabled.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero(), 0.7f, two), 2);
    EXPECT_EQ(two[0]->name(), "B");
    EXPECT_EQ(two[1]->name(), "Body");
    // An empty buffer is allowed and simply yields 0.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero(), 0.7f, std::span<engine::Collider*>()), 0);
    EXPECT_TRUE(Overlapping(Vector3(0, 5, 0), 0.5f).empty());
}

TEST_F(PhysicsQueriesTest, QueriesAllocateNothingOnceWarmedUp) {
    Floor();
    Box("Wall", Vector3(2, 1, 0), Vector3(0.2f, 2, 4));
    engine::BoxCollider* zone = Box("Zone", Vector3(0, 0.5f, 0), Vector3(2, 1, 2));
    zone->SetIsTrigger(true);
    engine::CapsuleCollider* runner = Runner("Runner", Vector3(0, 0.1f, 0));
    runner->gameObject()->AddComponent<stackfall_test::VelocityDriver>()->velocity = Vector3(1, 0, 0);
    std::array<engine::Collider*, 64> raw{};
    // The overlap query also fills a span of Ref, so both kinds of buffer are exercised in each
    // round.
    std::array<engine::Ref<engine::Collider>, 64> refs;
    engine::RaycastHit hit;
    auto query = [&] {
        const Vector3 feet = runner->transform()->position();
        Physics::SphereCast(feet + Vector3(0, 0.45f, 0), 0.25f, Vector3::down(), hit, 0.4f, 0xFFFF,
                            QueryTriggerInteraction::Ignore);
        Physics::OverlapSphereNonAlloc(feet, 1.5f, raw, engine::LayerMask::ALL,
                                       QueryTriggerInteraction::Collide);
        Physics::OverlapSphereNonAlloc(feet, 1.5f, refs);
    };
    // The first rounds may allocate while internal buffers grow. Steps are mixed in so that the
    // queries also meet a world that has just moved.
    for (int i = 0; i < 5; ++i) {
        query();
        Steps(1);
    }
    int64_t allocations = 0;
    for (int i = 0; i < 60; ++i) {
        {
            // The counter lives only in this inner block, so the step that follows is not counted.
            stackfall_test::AllocationCounter counter;
            query();
            // The runner moves 0.02 per step, so the wall at x = 1.9 comes within the 1.5 overlap
            // radius once it passes x = 0.4, during the counted rounds. The result therefore
            // changes without costing memory.
            allocations += counter.count();
        }
        Steps(1);
    }
    EXPECT_EQ(allocations, 0);
    // Shows that the casts really hit something, so the zero above does not come from queries that
    // found nothing.
    EXPECT_EQ(hit.collider->name(), "Floor");
}

// Steps of a world in motion, with bodies entering and leaving trigger volumes, reuse their memory too.
TEST_F(PhysicsQueriesTest, SteadyStepsAllocateNothing) {
    Floor();
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* brick = Make("Brick");
        // Three rows of ten bricks, x = -5 to 4 at z = 0, 1 and 2. Each of the three runners below
        // starts at x = -6 in line with one row and passes through its triggers.
        brick->transform()->SetPosition(
            Vector3(static_cast<float>(i % 10) - 5.0f, 0.1f, static_cast<float>(i / 10)));
        brick->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* pickable = brick->AddComponent<engine::BoxCollider>();
        pickable->SetSize(Vector3(0.4f, 0.2f, 0.6f));
        pickable->SetIsTrigger(true);
    }
    std::vector<stackfall_test::VelocityDriver*> drivers;
    for (int i = 0; i < 3; ++i) {
        engine::CapsuleCollider* runner = Runner("Runner", Vector3(-6, 0.1f, static_cast<float>(i)));
        drivers.push_back(runner->gameObject()->AddComponent<stackfall_test::VelocityDriver>());
    }
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            const float direction = (i / 120) % 2 == 0 ? 1.0f : -1.0f;  // 12 units one way, then back
            for (auto* driver : drivers) driver->velocity = Vector3(5.0f * direction, 0, 0);
            Steps(1);
        }
    };
    // One full round trip: 120 steps each way at 5 * 0.02 = 0.1 per step. The step index starts at
    // 0 on each call, so runs must be multiples of 240 for the runners to begin again from the
    // same side.
    run(240);
    // Without trigger pairs the zero count below would prove nothing.
    ASSERT_GT(engine::PhysicsWorld::Get().triggerPairCount(), 0u);
    stackfall_test::AllocationCounter counter;
    run(480);
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(PhysicsQueriesTest, MeshTrianglesOutsideTheVerticesAreDroppedWithAnError) {
    auto* mesh = Make("Ramp")->AddComponent<engine::MeshCollider>();
    // The indices form (0, 1, 2), (0, 2, 7) and a leftover 1. Four vertices allow 0 to 3, so the
    // second triangle is dropped, and the leftover goes because 7 is not a multiple of 3.
    mesh->SetTriangles({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}}, {0, 1, 2, 0, 2, 7, 1});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MeshCollider [Ramp]: index 7 at position 5"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MeshCollider [Ramp]: 7 indices"));
    EXPECT_EQ(mesh->indices(), (std::vector<int>{0, 1, 2}));
    engine::RaycastHit hit;
    // The kept triangle covers the half of the square where z is greater than x. The point (-1, 1)
    // lies in it, while (1, -1) lies in the half that was dropped.
    EXPECT_TRUE(Physics::SphereCast(Vector3(-1, 1, 1), 0.1f, Vector3::down(), hit, 2.0f)) << "kept triangle";
    EXPECT_FALSE(Physics::SphereCast(Vector3(1, 1, -1), 0.1f, Vector3::down(), hit, 2.0f)) << "dropped one";
}

}  // namespace
