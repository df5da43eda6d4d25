/*
 * Checks the table that maps a path to a builder for a template object. The builder runs at the
 * first load, and later loads hand out the same object until it is destroyed.
 */
#include "engine/services/Resources.h"

#include "engine/core/Object.h"
#include "support/RuntimeFixture.h"

namespace {

class ResourcesTest : public stackfall_test::RuntimeFixture {
protected:
    // The builder in the first test captures `this`; removing it here keeps the registry from
    // calling into a fixture that is gone.
    ~ResourcesTest() override { engine::Resources::Unregister("Skins/Test"); }
    int builds = 0;
};

TEST_F(ResourcesTest, BuildsATemplateOnceAndRebuildsItWhenDestroyed) {
    engine::Resources::Register("Skins/Test", [this] {
        ++builds;
        return engine::GameObject::Create("TestSkin");
    });
    engine::GameObject* first = engine::Resources::Load("Skins/Test");
    ASSERT_NE(first, nullptr);
    // The template comes back inactive although the builder did not switch it off.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(engine::Resources::Load("Skins/Test"), first);
    EXPECT_EQ(builds, 1);
    // Destroyed at once, so the next load finds it gone without a step in between.
    engine::Object::DestroyImmediate(first);
    EXPECT_NE(engine::Resources::Load("Skins/Test"), nullptr);
    EXPECT_EQ(builds, 2);
}

TEST_F(ResourcesTest, UnknownPathsAndEmptyBuildersLoadNothing) {
    EXPECT_EQ(engine::Resources::Load("Skins/Missing"), nullptr);
    engine::Resources::Register("Skins/Test", [] { return nullptr; });
    // `Has` tells whether a builder is registered, not whether it yields an object.
    EXPECT_TRUE(engine::Resources::Has("Skins/Test"));
    EXPECT_EQ(engine::Resources::Load("Skins/Test"), nullptr);
}

}  // namespace
