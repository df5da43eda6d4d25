/*
 * Builds small object trees and checks what the hierarchy guarantees: poses under re-parenting,
 * change stamps, child order, component lookups and scene order. The stamps are compared against a
 * clock shared by all transforms, so a cached result can be tested for age with one number.
 * Lookups treat an object as inactive when it or an ancestor is switched off, unless the caller
 * asks for inactive ones too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Shares no base with the engine's components, so finding a Tagged through it shows that lookups
// also match on other base classes.
struct Marker {
    virtual ~Marker() = default;
};
class Tagged : public engine::Cloneable<Tagged, engine::Behaviour>, public Marker {};

class HierarchyTest : public stackfall_test::RuntimeFixture {};

// Rotations leave small rounding errors, so vectors are compared by component within 1e-4.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(HierarchyTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    GameObject* parent = Make("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});

    GameObject* a = Make("a");
    a->transform()->SetPosition({1, 2, 3});
    // With true the world pose stays and the local one is recalculated. Under a parent of scale 2
    // the local scale has to become 0.5 for the world scale to remain 1.
    a->transform()->SetParent(parent->transform(), true);
    ExpectNear(a->transform()->position(), {1, 2, 3});
    ExpectNear(a->transform()->lossyScale(), {1, 1, 1});

    GameObject* b = Make("b");
    b->transform()->SetPosition({1, 0, 0});
    // With false the local numbers stay and the world pose follows from the new parent.
    b->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(b->transform()->localPosition(), Vector3(1, 0, 0));
    // Turned 90 degrees about Y, forward becomes right: local +X lands at world -Z, scaled by 2.
    ExpectNear(b->transform()->position(), {10, 0, -2});
    ExpectNear(b->transform()->forward(), {1, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint(b->transform()->position()), {1, 0, 0});
}

TEST_F(HierarchyTest, ChangeStampsRiseOnRealChangesOfThePoseParentOrLayerUpTheHierarchy) {
    GameObject* root = Make("root");
    GameObject* child = Make("child");
    child->transform()->SetParent(root->transform(), false);
    engine::Transform& t = *child->transform();
    t.SetLocalPosition({1, 2, 3});
    // Setting the position was the latest change anywhere, so the object's stamp equals the clock.
    uint64_t seen = engine::Transform::changeClock();
    EXPECT_EQ(t.hierarchyStamp(), seen);
    // The same values again are no change.
    t.SetLocalPosition({1, 2, 3});
    t.SetPosition(t.position());
    t.SetLocalScale(Vector3::one());
    child->SetLayer(child->layer());
    EXPECT_LE(t.hierarchyStamp(), seen);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in order on the same objects, so each depends on the state left by the one
    // before. The parent's rotation must change while t is still attached, and attaching again
    // needs the detachment before it.
    const Case cases[] = {
        {"own position", [&] { t.SetLocalPosition({1, 2, 4}); }},
        {"own rotation", [&] { t.Rotate({0, 10, 0}); }},
        {"own scale", [&] { t.SetLocalScale({2, 2, 2}); }},
        {"own layer", [&] { child->SetLayer(5); }},
        {"parent's rotation", [&] { root->transform()->SetLocalEulerAngles({0, 30, 0}); }},
        {"new parent, local pose kept", [&] { t.SetParent(nullptr, false); }},
        {"old parent again", [&] { t.SetParent(root->transform(), false); }},
    };
    for (const Case& c : cases) {
        c.change();
        // The stamp covers the ancestors as well, which is why turning the parent raises it
        // although the child's local pose is unchanged.
        EXPECT_GT(t.hierarchyStamp(), seen) << c.what;
        // Moves the mark up to now, so the next case has to produce a newer stamp of its own.
        seen = engine::Transform::changeClock();
    }
    // A change below an object does not date the object itself.
    EXPECT_LT(root->transform()->hierarchyStamp(), seen);
}

TEST_F(HierarchyTest, ChildOrderFindAndSiblingMoves) {
    GameObject* root = Make("root");
    GameObject* a = Make("a", root);
    GameObject* b = Make("b", root);
    Make("c", b);
    EXPECT_EQ(root->transform()->GetChild(0), a->transform());
    // A slash steps down one level: b is looked up among root's children, then c among b's.
    EXPECT_EQ(root->transform()->Find("b/c")->gameObject()->name(), "c");
    EXPECT_EQ(root->transform()->Find("c"), nullptr);  // only direct children
    // The order a, b becomes b, a, which gives a the index 1.
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    // A parent cannot go under its own descendant.
    root->transform()->SetParent(b->transform());
    // The request is refused with one logged error and root keeps its place; accepting it would
    // close a loop of parents.
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(HierarchyTest, LookupsHonourInactiveObjectsAndInterfaces) {
    GameObject* root = Make("root");
    GameObject* mid = Make("mid", root);
    GameObject* leaf = Make("leaf", mid);
    Tagged* onLeaf = leaf->AddComponent<Tagged>();
    Tagged* onRoot = root->AddComponent<Tagged>();

    EXPECT_EQ(root->GetComponentInChildren<Tagged>(), onRoot);  // self first
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), onLeaf);   // by interface
    // Switches leaf off too, as activity is inherited, although leaf's own flag is still set.
    mid->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Tagged>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Tagged>(true), onLeaf);
    // The search starts at leaf itself, passes over it as inactive and climbs to root; with true
    // it stops at leaf.
    EXPECT_EQ(leaf->GetComponentInParent<Tagged>(), onRoot);  // inactive ones passed over
    EXPECT_EQ(leaf->GetComponentInParent<Tagged>(true), onLeaf);
    // Only root's own component counts while mid is off; the one on leaf appears when inactive
    // objects are included.
    EXPECT_EQ(root->GetComponentsInChildren<Tagged>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Tagged>(true).size(), 2u);
}

TEST_F(HierarchyTest, SceneOrderIsDepthFirstParentBeforeChildren) {
    GameObject* r1 = Make("r1");
    Make("r1a", r1);
    Make("r1b", r1);
    Make("r2");
    std::vector<GameObject*> all;
    GameObject::CollectAll(all, true);
    std::vector<std::string> names;
    for (GameObject* go : all) names.push_back(go->name());
    // The whole subtree of r1 is listed before r2, with siblings in the order they were made.
    EXPECT_EQ(names, (std::vector<std::string>{"r1", "r1a", "r1b", "r2"}));
}

}  // namespace
