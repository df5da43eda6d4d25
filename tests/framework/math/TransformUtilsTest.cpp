/*
 * Checks two walks over a small object tree: down from a parent to find a child by part of its
 * name, and up from an object to find a component. The downward search looks at the direct
 * children and then goes deeper as far as its depth allows. The fixture builds one tree whose
 * names overlap on purpose, so that prefix, depth and child order each change which object is
 * found.
 */
#include "framework/math/TransformUtils.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Behaviour.h"
#include "support/RuntimeFixture.h"

namespace OrvexGameUtils {
namespace {

using engine::GameObject;
using engine::Transform;

// Carries no data; it only gives the upward search a component type to look for.
class Marker : public engine::Cloneable<Marker, engine::Behaviour> {};

class TransformUtilsTest : public stackfall_test::RuntimeFixture {
protected:
    // root
    //   BodyMesh
    //     HeadBone
    //       HatSocket
    //   MeshBody
    //     Hand
    //   Tail
    //     TailTip
    TransformUtilsTest() {
        // The order of creation matters: BodyMesh comes before MeshBody, and tests that expect the
        // first match rely on it.
        root = Make("root");
        bodyMesh = Make("BodyMesh", root);
        headBone = Make("HeadBone", bodyMesh);
        hatSocket = Make("HatSocket", headBone);
        meshBody = Make("MeshBody", root);
        hand = Make("Hand", meshBody);
        tail = Make("Tail", root);
        tailTip = Make("TailTip", tail);
    }

    Transform* Find(const char* part, int depth, bool prefixOnly,
                    StringComparison comparison = StringComparison::Ordinal) {
        return TransformUtils::FindChildWithName(root->transform(), part, depth, prefixOnly, comparison);
    }

    GameObject *root, *bodyMesh, *headBone, *hatSocket, *meshBody, *hand, *tail, *tailTip;
};

TEST_F(TransformUtilsTest, PrefixOnlySkipsNamesThatHoldThePartFurtherIn) {
    // BodyMesh comes first but holds "Mesh" only at its end, so the prefix search passes over it
    // and the plain search takes it.
    EXPECT_EQ(Find("Mesh", 0, true), meshBody->transform());
    EXPECT_EQ(Find("Mesh", 0, false), bodyMesh->transform());
    EXPECT_EQ(Find("Body", 0, true), bodyMesh->transform());
}

TEST_F(TransformUtilsTest, DepthLimitsTheSearch) {
    struct Case {
        const char* part;
        int depth;
        GameObject* expected;
    };
    // Depth 0 covers direct children only and each further level adds one, so HatSocket needs 2. A
    // negative depth has no limit, and INT_MIN must behave like -1 even though counting down from
    // it would overflow.
    const Case cases[] = {{"Hand", 0, nullptr},
                          {"Hand", 1, hand},
                          {"HatSocket", 1, nullptr},
                          {"HatSocket", 2, hatSocket},
                          {"HatSocket", -1, hatSocket},
                          {"Missing", -1, nullptr},
                          {"HatSocket", INT_MIN, hatSocket}};
    for (const Case& c : cases) {
        Transform* found = Find(c.part, c.depth, false);
        EXPECT_EQ(found, c.expected ? c.expected->transform() : nullptr) << c.part << " depth " << c.depth;
    }
}

TEST_F(TransformUtilsTest, DirectChildrenWinOverDeeperMatchesAndSubtreesGoInChildOrder) {
    // "Tail" is a direct child; "TailTip" only a grandchild.
    EXPECT_EQ(Find("Tai", -1, true), tail->transform());
    // Both "HeadBone" (under the first child) and "Hand" (under the second) start with "H".
    EXPECT_EQ(Find("H", -1, true), headBone->transform());
}

TEST_F(TransformUtilsTest, ComparisonModeAndMissingParent) {
    EXPECT_EQ(Find("meshbody", 0, true), nullptr);
    EXPECT_EQ(Find("meshbody", 0, true, StringComparison::OrdinalIgnoreCase), meshBody->transform());
    EXPECT_EQ(TransformUtils::FindChildWithName(nullptr, "x", -1, false, StringComparison::Ordinal), nullptr);
    // HatSocket is a leaf, so there are no candidates to compare.
    EXPECT_EQ(
        TransformUtils::FindChildWithName(hatSocket->transform(), "", -1, false, StringComparison::Ordinal),
        nullptr);
}

TEST_F(TransformUtilsTest, ComponentInParentExLooksUpThroughInactiveObjects) {
    Marker* onRoot = root->AddComponent<Marker>();
    EXPECT_EQ(TransformUtils::GetComponentInParentEx<Marker>(hatSocket->transform()), onRoot);

    Marker* onHead = headBone->AddComponent<Marker>();
    // HeadBone is now inactive, and its marker must still be found before the one on the root.
    headBone->SetActive(false);
    EXPECT_EQ(TransformUtils::GetComponentInParentEx<Marker>(hatSocket->transform()), onHead);
    // The search begins with the starting object itself, and it accepts a component as well as a
    // transform.
    EXPECT_EQ(TransformUtils::GetComponentInParentEx<Marker>(onHead), onHead);
    EXPECT_EQ(TransformUtils::GetComponentInParentEx<Marker>(tailTip->transform()), onRoot);
    EXPECT_EQ(TransformUtils::GetComponentInParentEx<Marker>(nullptr), nullptr);
}

}  // namespace
}  // namespace OrvexGameUtils
