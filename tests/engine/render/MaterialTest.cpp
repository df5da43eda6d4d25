/*
 * Checks the property store of a material and the way renderers share materials or take private
 * copies of them. Names are turned into ids, and both lead to the same value. A renderer hands out
 * the shared material until its own is asked for, then copies that slot once and keeps the copy
 * until the slot is assigned again. Two tests count heap allocations, because setting colours and
 * passing material lists must cost none once the storage exists.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "support/AllocationCounter.h"
#include "support/RuntimeFixture.h"

namespace engine {
namespace {

TEST(MaterialTest, PropertiesByNameAndIdAreOneStoreAndCopiesAreIndependent) {
    Material original("Custom/Colorization", "Brick");
    EXPECT_EQ(original.color(), Color::white());
    const int colorId = Material::PropertyToID("_Color");
    EXPECT_EQ(colorId, Material::PropertyToID("_Color"));
    EXPECT_NE(colorId, Material::PropertyToID("_BumpMap_ST"));
    EXPECT_GT(colorId, 0);

    original.SetColor(colorId, Color::red());
    EXPECT_EQ(original.GetColor("_Color"), Color::red());
    original.SetVector("_BumpMap_ST", {1.0f, 1.0f, 0.5f, 0.25f});
    EXPECT_EQ(original.GetVector(Material::PropertyToID("_BumpMap_ST")), Vector4(1.0f, 1.0f, 0.5f, 0.25f));
    // An unset vector reads as zero, and reading it must not create the property, which the next
    // check relies on.
    EXPECT_EQ(original.GetVector("_Unset"), Vector4::zero());
    EXPECT_FALSE(original.HasProperty("_Unset"));

    Material copy(original);
    // The copy takes over shader and values but not the storage, so blue here must leave the
    // original red.
    copy.SetColor(Color::blue());
    EXPECT_EQ(original.color(), Color::red());
    EXPECT_EQ(copy.shaderName(), "Custom/Colorization");
    EXPECT_EQ(copy.GetVector("_BumpMap_ST").z, 0.5f);
}

TEST(MaterialTest, SettingAnExistingPropertyAllocatesNothing) {
    Material m;
    // The id is looked up before counting starts, so only the setting itself is measured.
    const int id = Material::PropertyToID("_Color");
    stackfall_test::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) m.SetColor(id, Color(0.01f * i, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(counter.count(), 0);
}

class RendererMaterialTest : public stackfall_test::RuntimeFixture {
protected:
    std::shared_ptr<Material> shared = std::make_shared<Material>("Colorization", "Shared");
};

TEST_F(RendererMaterialTest, MaterialMakesOnePrivateCopyOnFirstAccess) {
    auto* a = Make("A")->AddComponent<MeshRenderer>();
    auto* b = Make("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterials({shared, shared});
    b->SetSharedMaterial(shared);

    EXPECT_EQ(a->sharedMaterial(), shared);
    // From here slot 0 holds the private copy, and sharedMaterial returns that copy too, not the
    // material first assigned.
    const std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);  // a second access returns the same copy
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(a->sharedMaterials()[1], shared);  // only slot 0 was asked for
    EXPECT_EQ(own->name(), "Shared (Instance)");

    own->SetColor(Color::green());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(b->sharedMaterial(), shared);

    // Giving the slot another material forgets the copy; asking again copies afresh.
    a->SetSharedMaterials({shared, shared});
    EXPECT_FALSE(a->OwnsMaterial(0));
    // Called for its effect as well: slot 0 gets a new copy, so materials() below only has slot 1
    // left to copy.
    EXPECT_NE(a->material(), shared);
    const auto& all = a->materials();
    EXPECT_NE(all[1], shared);
    // Both slots started from the same material, yet each gets a copy of its own.
    EXPECT_NE(all[0], all[1]);
}

TEST_F(RendererMaterialTest, CopiedRendererSharesMaterialsButNotItsCopies) {
    GameObject* original = Make("Original");
    auto* renderer = original->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    const std::shared_ptr<Material> own = renderer->material();

    GameObject* clone = Object::Instantiate(original);
    auto* cloned = clone->GetComponent<MeshRenderer>();
    // The clone starts with the original's private copy but treats it as shared. Its first
    // material() call therefore copies once more, and a colour set on the clone can't reach the
    // original.
    EXPECT_EQ(cloned->sharedMaterial(), own);
    EXPECT_FALSE(cloned->OwnsMaterial(0));
    EXPECT_NE(cloned->material(), own);
}

TEST_F(RendererMaterialTest, ReadingSharedMaterialsIntoARoomyListAllocatesNothing) {
    auto* renderer = Make("A")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials({shared, shared, shared});
    std::vector<std::shared_ptr<Material>> list;
    // Room for eight is reserved before counting, so filling in three entries doesn't grow the
    // list.
    list.reserve(8);
    stackfall_test::AllocationCounter counter;
    renderer->GetSharedMaterials(list);
    // Setting as many materials as the renderer already holds must reuse its storage.
    renderer->SetSharedMaterials(list);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(list.size(), 3u);
}

}  // namespace
}  // namespace engine
