/*
 * Checks how a tweener recolours the materials of renderers and how a shared optimizer keeps the
 * number of materials down. While a colour changes, a slot holds the tweener's private copy; at
 * the end it gets a cached variation of the base material, or the base itself when the colour is
 * back where it started. Most tests build an object through MakeBrick, run a tween with Step and
 * compare the slot's material by pointer as well as by colour. Pointer equality matters because it
 * shows that objects really share a material. The remaining tests cover which renderers are
 * collected, the cache alone and copied objects.
 */
#include "framework/tweening/MaterialColorTweener.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "framework/tweening/MaterialOptimizer.h"
#include "support/AllocationCounter.h"
#include "support/RuntimeFixture.h"

namespace OrvexGameUtils {
namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using MaterialPtr = std::shared_ptr<Material>;
using Mode = Tweening::TweeningMode;

// Returns a new instance at each call, so two materials with the same shader and colour still
// differ as pointers.
MaterialPtr MakeMaterial(const char* shader, const Color& color) {
    auto material = std::make_shared<Material>(shader, shader);
    material->SetColor(color);
    return material;
}

class MaterialColorTweenerTest : public stackfall_test::RuntimeFixture {
protected:
    // The shaders of white and dark pass the colourisation filter and "Standard" does not. White
    // gives a factor of 1, so its final colour equals the tween colour; dark makes the
    // multiplication visible.
    MaterialColorTweenerTest() {
        optimizer = Make("level")->AddComponent<MaterialOptimizer>();
        white = MakeMaterial("Custom/Colorization", Color::white());
        dark = MakeMaterial("Custom/ColorizationDark", {0.5f, 0.25f, 0.1f, 1.0f});
        plain = MakeMaterial("Standard", {0.3f, 0.3f, 0.3f, 1.0f});
    }

    // An object with one mesh renderer holding the given slots; its tweener initialises inside an
    // inactive object so that its switches apply to the collection.
    MaterialColorTweener* MakeBrick(std::vector<MaterialPtr> slots, bool colorizationOnly = true) {
        engine::GameObject* go = Make("brick");
        go->SetActive(false);
        // The slots must be filled before the object is activated, because activation is when the
        // tweener collects the materials.
        go->AddComponent<MeshRenderer>()->SetSharedMaterials(slots);
        auto* tweener = go->AddComponent<MaterialColorTweener>();
        tweener->mode = Mode::Linear;
        tweener->colorizationShadersOnly = colorizationOnly;
        tweener->SetMaterialOptimizer(optimizer);
        go->SetActive(true);
        return tweener;
    }

    static MeshRenderer* RendererOf(MaterialColorTweener* tweener) {
        return tweener->GetComponent<MeshRenderer>();
    }
    // Gives what the renderer shows at this moment, which may be the base, the private copy or a
    // shared variation. The tweener's own copy is reached through materialStateList instead.
    static MaterialPtr Slot(MaterialColorTweener* tweener, int slot) {
        return RendererOf(tweener)->sharedMaterials()[static_cast<size_t>(slot)];
    }

    // A component of the "level" object, held here by plain pointer. GoogleTest builds a new
    // fixture for each test, so its cache starts empty.
    MaterialOptimizer* optimizer;
    MaterialPtr white, dark, plain;
};

TEST_F(MaterialColorTweenerTest, FinalColourIsTheTweenColourTimesTheGreyOfTheBase) {
    MaterialColorTweener* tweener = MakeBrick({white, dark});
    ASSERT_EQ(tweener->materialStateList.size(), 2u);
    // The grey for (0.5, 0.25, 0.1) is its largest channel, 0.5, not the average of about 0.28.
    // Alpha is kept as it is.
    EXPECT_EQ(tweener->materialStateList[1]->originalDesaturatedColor, Color(0.5f, 0.5f, 0.5f, 1.0f));

    const Color faction(0.2f, 0.6f, 1.0f, 1.0f);
    tweener->TweenTo(faction, 0.1f);
    Step(10, 0.02f);
    EXPECT_EQ(Slot(tweener, 0)->color(), faction);
    // Each channel is multiplied by the grey: 0.5 * (0.2, 0.6, 1.0) = (0.1, 0.3, 0.5), with alpha
    // 1 * 1.
    EXPECT_EQ(Slot(tweener, 1)->color(), Color(0.1f, 0.3f, 0.5f, 1.0f));
}

TEST_F(MaterialColorTweenerTest, ObjectsEndingOnOneColourShareOneMaterial) {
    MaterialColorTweener* a = MakeBrick({white});
    MaterialColorTweener* b = MakeBrick({white});
    MaterialColorTweener* c = MakeBrick({white});
    const Color red(1, 0, 0, 1);
    // Different starting colours, so the two blends take different paths to the same end.
    b->ResetTo({0, 0, 1, 1});
    a->TweenTo(red, 0.3f);
    b->TweenTo(red, 0.5f);
    c->TweenTo(Color::white(), 0.2f);
    // 0.6 s, longer than the slowest of the three tweens, so all have handed in their private
    // copies.
    Step(30, 0.02f);

    // Compares pointers: the second tween to finish must find the variation the first one added.
    // This relies on both ending on exactly the same colour, since the cache key is exact.
    EXPECT_EQ(Slot(a, 0), Slot(b, 0));
    EXPECT_EQ(Slot(a, 0)->color(), red);
    EXPECT_NE(Slot(a, 0), a->materialStateList[0]->materialInstance);
    // White over a white base changes nothing, so the base returns and no variation is added for
    // it.
    EXPECT_EQ(Slot(c, 0), white);
    EXPECT_EQ(optimizer->FindForBaseMaterial(white)->variationCount(), 2);  // red, and the blue of b's reset
}

TEST_F(MaterialColorTweenerTest, PrivateCopiesOnlyWhileTheColourChanges) {
    MaterialColorTweener* tweener = MakeBrick({white, plain});
    // Collecting alone must not replace anything; an object that never tweens keeps sharing the
    // base.
    EXPECT_EQ(Slot(tweener, 0), white);
    tweener->TweenTo({0, 1, 0, 1}, 1.0f);
    const MaterialPtr copy = tweener->materialStateList[0]->materialInstance;
    // The copy goes into the slot as soon as the tween starts, before any step, so the base shared
    // with other objects is never written to.
    EXPECT_EQ(Slot(tweener, 0), copy);
    EXPECT_EQ(Slot(tweener, 1), plain);  // not a colourisation shader: never touched
    Step(25, 0.02f);
    EXPECT_EQ(Slot(tweener, 0), copy);
    // After 0.5 s of 1 s from white to green, red has fallen to 0.5 while green stays at 1.
    EXPECT_NEAR(copy->color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(copy->color().g, 1.0f, 1e-5f);
    Step(30, 0.02f);
    // GetVariation merely looks up and returns null for an unknown colour, so the match shows that
    // the tweener itself added the variation at its end.
    EXPECT_EQ(Slot(tweener, 0), optimizer->GetVariation(white, {0, 1, 0, 1}));
    EXPECT_EQ(Slot(tweener, 1), plain);

    // The next tween animates the same copy again.
    tweener->TweenTo({0, 0, 1, 1}, 1.0f);
    EXPECT_EQ(Slot(tweener, 0), copy);
    // The reused copy must show the green on which the last tween ended as soon as it enters the
    // slot, or the object would flash in an old colour.
    EXPECT_EQ(copy->color(), Color(0, 1, 0, 1));
}

TEST_F(MaterialColorTweenerTest, ARunningTweenAllocatesNothingPerStep) {
    std::vector<MaterialColorTweener*> bricks;
    for (int i = 0; i < 20; ++i) bricks.push_back(MakeBrick({white, dark}));
    // Ten seconds, far beyond the 52 steps (1.04 s) taken below, so no tween ends and adds a
    // variation during the count.
    for (MaterialColorTweener* brick : bricks) brick->TweenTo({1, 0.5f, 0, 1}, 10.0f);
    // Two steps run before counting starts, which leaves any allocation of the first updates out
    // of the measurement.
    Step(2, 0.02f);
    stackfall_test::AllocationCounter counter;
    Step(50, 0.02f);
    EXPECT_EQ(counter.count(), 0);
    // Guards the result above: an idle tweener would allocate nothing either, so the tween must
    // still be running.
    EXPECT_TRUE(bricks.front()->enabled());
}

TEST_F(MaterialColorTweenerTest, ARendererRebuiltAfterCollectionIsLeftAlone) {
    MaterialColorTweener* tweener = MakeBrick({white});
    // The tweener collected one slot and the renderer now has two. Its record no longer fits, so
    // it must write nothing, neither at the start of the tween nor at its end.
    RendererOf(tweener)->SetSharedMaterials({white, white});
    tweener->TweenTo({1, 0, 0, 1}, 0.1f);
    EXPECT_EQ(Slot(tweener, 0), white);
    Step(10, 0.02f);
    EXPECT_EQ(Slot(tweener, 0), white);
    EXPECT_EQ(Slot(tweener, 1), white);
}

TEST_F(MaterialColorTweenerTest, EveryNonEmptySlotWhenNotLimitedToColourisation) {
    MaterialColorTweener* tweener = MakeBrick({plain, nullptr, white}, false);
    ASSERT_EQ(tweener->materialStateList.size(), 2u);
    EXPECT_EQ(tweener->materialStateList[0]->slot, 0);
    // The empty slot gets no state, but the index stays that of the renderer's slot. Position in
    // the list and slot number therefore differ: entry 1 belongs to slot 2.
    EXPECT_EQ(tweener->materialStateList[1]->slot, 2);
    tweener->ResetTo({1, 1, 0, 1});
    // The base grey 0.3 times (1, 1, 0) gives (0.3, 0.3, 0).
    EXPECT_EQ(Slot(tweener, 0)->color(), Color(0.3f, 0.3f, 0.0f, 1.0f));
    EXPECT_EQ(Slot(tweener, 1), nullptr);
    EXPECT_EQ(Slot(tweener, 2)->color(), Color(1, 1, 0, 1));
}

TEST_F(MaterialColorTweenerTest, WithoutAnOptimizerTheCopiesStay) {
    MaterialColorTweener* tweener = MakeBrick({white});
    // Cleared after activation, so the materials are already collected and just the sharing at the
    // end is lost.
    tweener->materialOptimizer = nullptr;
    tweener->TweenTo({0, 0, 1, 1}, 0.1f);
    Step(10, 0.02f);
    // With no cache to supply a shared material, the private copy has to remain in the slot to
    // keep the final colour visible.
    EXPECT_EQ(Slot(tweener, 0), tweener->materialStateList[0]->materialInstance);
    // Back on the base colour the base material itself returns.
    tweener->ResetTo(Color::white());
    EXPECT_EQ(Slot(tweener, 0), white);
}

TEST_F(MaterialColorTweenerTest, AlphaOnlyTweenKeepsTheTint) {
    MaterialColorTweener* tweener = MakeBrick({white});
    tweener->ResetTo({1, 0, 0, 1});
    tweener->TweenAlphaTo(0.5f, 0.1f);
    Step(10, 0.02f);
    // The tint is the one set by ResetTo. The alpha tween starts from that colour and carries its
    // red through unchanged.
    EXPECT_EQ(Slot(tweener, 0)->color(), Color(1, 0, 0, 0.5f));
}

TEST_F(MaterialColorTweenerTest, CollectionHonoursTheRendererSwitches) {
    engine::GameObject* root = Make("racer");
    // Kept inactive while the hierarchy and the switches are set up, so the collection on
    // activation sees both.
    root->SetActive(false);
    root->AddComponent<MeshRenderer>()->SetSharedMaterials({white});
    engine::GameObject* skin = Make("skin", root);
    skin->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterials({white});
    engine::GameObject* trail = Make("trail", root);
    trail->AddComponent<engine::TrailRenderer>()->SetSharedMaterials({white});
    engine::GameObject* sparks = Make("sparks", root);
    sparks->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterials({white});
    Make("empty", root)->AddComponent<MeshRenderer>();

    auto* tweener = root->AddComponent<MaterialColorTweener>();
    tweener->captureChildren = true;
    tweener->excludeTrails = true;
    root->SetActive(true);
    // The mesh and the skin; never the particles, the excluded trail or a renderer without materials.
    EXPECT_EQ(tweener->rendererStateList.size(), 2u);

    tweener->excludeTrails = false;
    tweener->excludeSkins = true;
    tweener->excludeMeshes = true;
    // Collecting again replaces the earlier list rather than adding to it. With meshes and skins
    // excluded the trail is left, and the particles stay out although no switch names them.
    tweener->CollectMaterials();
    ASSERT_EQ(tweener->rendererStateList.size(), 1u);
    EXPECT_EQ(tweener->rendererStateList[0].renderer.Get(), trail->GetComponent<engine::TrailRenderer>());

    tweener->useRendererList = true;
    // The list takes the place of the search through the hierarchy: trails are still allowed here,
    // yet the trail no longer appears.
    tweener->manualRendererList = {skin->GetComponent<engine::SkinnedMeshRenderer>()};
    tweener->excludeSkins = false;
    tweener->CollectMaterials();
    ASSERT_EQ(tweener->rendererStateList.size(), 1u);
    EXPECT_EQ(tweener->rendererStateList[0].renderer.Get(),
              skin->GetComponent<engine::SkinnedMeshRenderer>());
}

TEST_F(MaterialColorTweenerTest, OptimizerCachesOneVariationPerExactColour) {
    const Color red(1, 0, 0, 1);
    // A lookup never creates anything, so it returns null until AddVariation has been called for
    // this colour.
    EXPECT_EQ(optimizer->GetVariation(white, red), nullptr);
    EXPECT_EQ(optimizer->AddVariation(nullptr, red), nullptr);
    EXPECT_EQ(optimizer->FindForBaseMaterial(nullptr), nullptr);

    const MaterialPtr first = optimizer->AddVariation(white, red);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, white);
    EXPECT_EQ(first->color(), red);
    EXPECT_EQ(first->shaderName(), white->shaderName());
    // Adding the same colour again returns the existing material, so callers need not look it up
    // first.
    EXPECT_EQ(optimizer->AddVariation(white, red), first);
    EXPECT_EQ(optimizer->GetVariation(white, red), first);
    // A green of 1e-6 is already a different key. Near misses are not merged, in contrast to the
    // comparison with the base colour below.
    EXPECT_NE(optimizer->AddVariation(white, {1, 1e-6f, 0, 1}), first);  // exact key
    // The base colour, within rounding, is the base material itself.
    EXPECT_EQ(optimizer->AddVariation(white, {1, 1, 0.999999f, 1}), white);
    // Variations belong to their base material: the same red on another base is a separate
    // material with that base's shader.
    EXPECT_EQ(optimizer->AddVariation(dark, red)->shaderName(), dark->shaderName());

    MaterialOptimizer::MaterialVariations* entry = optimizer->FindForBaseMaterial(white);
    EXPECT_EQ(entry->parent.Get(), optimizer);
    entry->Clear();
    // Clear empties the cache for this base but leaves the materials to their shared pointers, so
    // a renderer still showing one keeps it.
    EXPECT_EQ(optimizer->GetVariation(white, red), nullptr);
    EXPECT_EQ(first->color(), red);  // still alive for whoever uses it
}

TEST_F(MaterialColorTweenerTest, ACopiedObjectCollectsItsOwnMaterials) {
    MaterialColorTweener* original = MakeBrick({white});
    engine::GameObject* copyObject = engine::Object::Instantiate(original->gameObject());
    auto* copy = copyObject->GetComponent<MaterialColorTweener>();
    // An idle tweener is copied switched off, so it initialises at its first tween.
    copy->ResetTo({0, 1, 0, 1});
    ASSERT_EQ(copy->materialStateList.size(), 1u);
    // The states must be separate objects. If the copy took over the original's list, its tween
    // would recolour the original's renderer.
    EXPECT_NE(copy->materialStateList[0], original->materialStateList[0]);
    EXPECT_EQ(copy->materialStateList[0]->renderer.Get(), copyObject->GetComponent<MeshRenderer>());
    // The optimizer lies outside the copied object, so the reference still points to the same one
    // and both objects share its variations.
    EXPECT_EQ(copy->materialOptimizer.Get(), optimizer);
    EXPECT_EQ(copyObject->GetComponent<MeshRenderer>()->sharedMaterials()[0]->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(Slot(original, 0), white);
}

}  // namespace
}  // namespace OrvexGameUtils
