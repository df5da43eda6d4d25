/*
 * Builds the brick, step and gate templates and checks the wiring each gives its game component:
 * layers, colliders, tweeners and starting state. The brick and step tests read the built objects
 * at once. The gate test holds activation back during the build, then steps frames before it reads
 * colliders and colour. Shades are compared through the materials the renderers hold.
 */
#include <gtest/gtest.h>

#include "content/templates/BrickTemplate.h"
#include "content/templates/GateTemplate.h"
#include "content/templates/StepTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "game/level/Brick.h"
#include "game/level/BridgeGate.h"
#include "game/level/BridgeStep.h"
#include "game/level/GameLayers.h"
#include "support/RuntimeFixture.h"

namespace {

using Stackfall::GameLayers;

// Takes the red channel as the grey level, which works only where red, green and blue are equal.
// An unresolved path gives -1, below the usual 0 to 1 colour range; a child that is found must
// carry a MeshRenderer with a material.
float BaseGrey(engine::GameObject* root, const char* child) {
    engine::Transform* t = root->transform()->Find(child);
    if (!t) return -1.0f;
    return t->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color().r;
}

class LevelTemplatesTest : public stackfall_test::RuntimeFixture {};

TEST_F(LevelTemplatesTest, ABrickIsAKinematicSlabWithALighterTopAndAPickUpTriggerOnThePickableLayer) {
    engine::GameObject* root = Stackfall::BrickTemplate::Build();
    auto* brick = root->GetComponent<Stackfall::Brick>();
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(root->layer(), GameLayers::FLYING_BRICK);
    // ASSERT rather than EXPECT, because the next line dereferences the reference and the test has
    // to stop here if it is unset.
    ASSERT_TRUE(brick->rb);
    EXPECT_TRUE(brick->rb->isKinematic());
    ASSERT_TRUE(brick->pickableCollider);
    EXPECT_TRUE(brick->pickableCollider->isTrigger());
    EXPECT_EQ(brick->pickableCollider->gameObject()->layer(), GameLayers::PICKABLE);
    ASSERT_TRUE(brick->dynamicCollider);
    EXPECT_FALSE(brick->dynamicCollider->isTrigger());
    EXPECT_GT(BaseGrey(root, "Visual/Top"), BaseGrey(root, "Visual/Body"));
    ASSERT_TRUE(brick->scaleTweener);
    // The tweener must live on an object other than the root, which is the one carrying the Brick
    // component.
    EXPECT_NE(brick->scaleTweener->gameObject(), root);
}

TEST_F(LevelTemplatesTest, AStepIsSolidGroundAndItsTweenersSitOnAChildADeeperShadeThanABricksTop) {
    engine::GameObject* root = Stackfall::StepTemplate::Build();
    auto* step = root->GetComponent<Stackfall::BridgeStep>();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(root->layer(), GameLayers::GROUND);
    EXPECT_NE(root->GetComponent<engine::BoxCollider>(), nullptr);
    ASSERT_TRUE(step->scaleTweener);
    EXPECT_NE(step->scaleTweener->gameObject(), root);
    ASSERT_TRUE(step->colorTweener);
    EXPECT_NE(step->colorTweener->gameObject(), root);
    engine::GameObject* brick = Stackfall::BrickTemplate::Build();
    // The two lookups start at different places: "Plate" is sought under the tweener's own object,
    // while the brick's path starts at its root.
    EXPECT_LT(BaseGrey(step->colorTweener->gameObject(), "Plate"), BaseGrey(brick, "Visual/Top"));
    ASSERT_TRUE(step->lockOverlayRoot);
    EXPECT_FALSE(step->lockOverlayRoot->gameObject()->activeSelf());
}

TEST_F(LevelTemplatesTest, AGatesBannerTakesTheColourItIsGivenAndItsBarrierBlocksUntilOpen) {
    // As a scene builder makes it: every field set before anything wakes.
    runtime->SuspendActivation();
    engine::GameObject* parent = Make("Bridge");
    Stackfall::BridgeGate* gate = Stackfall::GateTemplate::Build(parent, 2.0f, nullptr);
    runtime->ResumeActivation();
    Step(2);
    ASSERT_TRUE(gate->gateBlockingCollider);
    EXPECT_TRUE(gate->gateBlockingCollider->enabled());
    // The two colliders are opposites while the gate is closed: the blocking one is on and the
    // portal trigger is off.
    EXPECT_FALSE(gate->gatePortalTrigger->enabled());
    const engine::Color blue(0.0f, 0.0f, 1.0f, 1.0f);
    gate->SetColor(blue);
    // The colour is read only after sixty further steps, so a change spread over many frames
    // passes as well as an immediate one.
    Step(60);
    engine::Transform* cloth = gate->transform()->Find("Banner")->Find("Cloth");
    const engine::Color shown = cloth->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
    EXPECT_NEAR(shown.r, blue.r, 1e-4f);
    EXPECT_NEAR(shown.g, blue.g, 1e-4f);
    EXPECT_NEAR(shown.b, blue.b, 1e-4f);
}

}  // namespace
