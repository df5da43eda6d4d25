/*
 * Moves a box collider by five routes and checks with sphere casts that one physics step is enough
 * for it to follow. A table case gets a holder with a box child at the origin, lets several steps
 * pass, runs its move and steps once more. The box must then be hit at x = 5 and no longer at x =
 * 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Vector3;

// The step reads only transforms that changed since it last read them; these moves come from every side
// of a collider's hierarchy, after steps that found nothing to read.
class PoseSyncTest : public stackfall_test::PhysicsFixture {
protected:
    // The probe sweeps from y = 3 down to y = -7. A unit box at x = 0 ends at x = 0.5, far from a
    // probe at x = 5.
    static bool HitsAt(float x) {
        engine::RaycastHit hit;
        return Physics::SphereCast(Vector3(x, 3, 0), 0.1f, Vector3::down(), hit, 10.0f);
    }
};

struct MoveCase {
    const char* what;
    bool onBody;  // the box hangs under a kinematic body rather than standing alone
    std::function<void(GameObject& holder, GameObject& box)> move;  // to x = 5
};

TEST_F(PoseSyncTest, AColliderLeftAloneForStepsFollowsAnyLaterMoveOfItsHierarchy) {
    const MoveCase cases[] = {
        {"static, its parent moves", false,
         [](GameObject& holder, GameObject&) { holder.transform()->SetPosition(Vector3(5, 0, 0)); }},
        {"static, moves itself", false,
         [](GameObject&, GameObject& box) { box.transform()->SetLocalPosition(Vector3(5, 0, 0)); }},
        {"static, put under a moved object with its local pose", false,
         [this](GameObject&, GameObject& box) {
             GameObject* other = Make("other");
             other->transform()->SetPosition(Vector3(5, 0, 0));
             // False keeps the local position (0, 0, 0), so the parent at x = 5 carries the box
             // there.
             box.transform()->SetParent(other->transform(), false);
         }},
        {"child of a body, moves under it", true,
         [](GameObject&, GameObject& box) { box.transform()->SetLocalPosition(Vector3(5, 0, 0)); }},
        {"child of a body, the body's object moves", true,
         [](GameObject& holder, GameObject&) { holder.transform()->SetPosition(Vector3(5, 0, 0)); }},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = Make("holder");
        if (c.onBody) holder->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        engine::BoxCollider* box = Box("box", Vector3(0, 0, 0), Vector3(1, 1, 1), holder);
        Steps(3);
        ASSERT_TRUE(HitsAt(0.0f));
        c.move(*holder, *box->gameObject());
        Steps(1);
        EXPECT_TRUE(HitsAt(5.0f));
        EXPECT_FALSE(HitsAt(0.0f));
        GameObject* boxRoot = box->transform()->root()->gameObject();
        // After the re-parenting case the root is "other"; left alive, its box would still be hit
        // at x = 5 and could hide a failure in the next case.
        if (boxRoot != holder) engine::Object::DestroyImmediate(boxRoot);
        engine::Object::DestroyImmediate(holder);
    }
}

}  // namespace
