/*
 * Checks the scene-object helpers on small trees built in a live runtime, then the list helpers on
 * a plain vector. Each scene test builds its own hierarchy and compares returned pointers or
 * callback counts, so a helper that does redundant work is caught as well as one that gives a
 * wrong answer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/GameObjectUtils.h"
#include "framework/ListUtils.h"
#include "support/RuntimeFixture.h"

namespace {

using OrvexGameUtils::GameObjectUtils;
using OrvexGameUtils::ListUtils;

// Counts its callbacks so that a redundant activation shows up as a number.
class Counted : public engine::Cloneable<Counted, engine::Behaviour> {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

class GameObjectUtilsTest : public stackfall_test::RuntimeFixture {};

TEST_F(GameObjectUtilsTest, FindDeepChildIsBreadthFirstFromTheParentItself) {
    engine::GameObject* root = Make("x");
    engine::GameObject* a = Make("a", root);
    engine::GameObject* b = Make("b", root);
    // This match lies three levels down in the first branch, where a depth-first search would meet
    // it before the one directly under b.
    Make("target", Make("deep", a));
    engine::GameObject* shallow = Make("target", b);
    Make("same", a);
    Make("same", b);
    EXPECT_EQ(GameObjectUtils::FindDeepChild(root->transform(), "x"), root->transform());
    EXPECT_EQ(GameObjectUtils::FindDeepChild(root->transform(), "target"), shallow->transform());
    EXPECT_EQ(GameObjectUtils::FindDeepChild(root->transform(), "same")->parent(), a->transform());
    EXPECT_EQ(GameObjectUtils::FindDeepChild(root->transform(), "none"), nullptr);
}

TEST_F(GameObjectUtilsTest, SetGameObjectActiveTouchesOnlyWhatDiffers) {
    Counted* c = Make("c")->AddComponent<Counted>();
    GameObjectUtils::SetGameObjectActive(c, true);
    // The single enable comes from being added to an active object; asking for the state it
    // already has adds none.
    EXPECT_EQ(c->enables, 1);
    GameObjectUtils::SetGameObjectActive(c, false);
    GameObjectUtils::SetGameObjectActive(c, false);
    EXPECT_EQ(c->disables, 1);
    GameObjectUtils::SetGameObjectActive<Counted>(nullptr, true);
    // The reference must be taken while the component lives, because c itself must not be used
    // after DestroyImmediate.
    engine::Ref<Counted> ref(c);
    engine::Object::DestroyImmediate(c->gameObject());
    GameObjectUtils::SetGameObjectActive(ref.Get(), true);  // absent: nothing
}

TEST_F(GameObjectUtilsTest, ComponentHelpersAndLayers) {
    engine::GameObject* root = Make("root");
    engine::GameObject* child = Make("child", root);
    Counted* onChild = child->AddComponent<Counted>();
    EXPECT_EQ(GameObjectUtils::GetInChildrenOrAddComponent<Counted>(root), onChild);
    // An inactive child is passed over by the search, so the next call has to add a component to
    // root itself.
    child->SetActive(false);
    Counted* added = GameObjectUtils::GetInChildrenOrAddComponent<Counted>(root);
    EXPECT_EQ(added->gameObject(), root);
    EXPECT_EQ(GameObjectUtils::GetOrAddComponent<Counted>(root), added);

    GameObjectUtils::SetLayerRecursively(root, 5);
    EXPECT_EQ(child->layer(), 5);
    GameObjectUtils::SetLayerRecursively(nullptr, 5);
}

TEST(ListUtilsTest, AddUniqueAndSubtract) {
    std::vector<int> list{1, 2, 3, 2, 4};
    ListUtils::AddUnique(list, 3);
    ListUtils::AddUnique(list, 5);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 2, 4, 5}));
    // Both 2s go, not just the first, and 9, which is not in the list, is ignored.
    ListUtils::SubtractList(list, std::vector<int>{2, 5, 9});
    EXPECT_EQ(list, (std::vector<int>{1, 3, 4}));
}

}  // namespace
