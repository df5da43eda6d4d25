/*
 * Checks that the racer and skin templates are complete and fit together. The template tests
 * inspect loaded prefabs directly, while the later ones create instances, attach a skin and apply
 * a faction colour, or let a racer fall onto a slab. Skins are kept apart from racers: a racer
 * template holds none and receives one through AttachSkin. The untinted colours of a skin serve as
 * its identity.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/racers/RacerPose.h"
#include "content/racers/SkinTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "framework/character/CharaController.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "game/racers/CharaAnimEventReciever.h"
#include "RacerFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using Stackfall::PlayerCharacter;
using Stackfall::PlayerSkin;

class RacerTemplatesTest : public stackfall_test::RacerFixture {};

TEST_F(RacerTemplatesTest, RacerTemplatesStandOnAControllerWithAnUprightBodyAndNoSkin) {
    // The player and the computer-controlled template go through the same checks, and the trace
    // names the one that failed.
    for (const std::string& path : {db.playerBasePrefab, db.npcBasePrefab}) {
        SCOPED_TRACE(path);
        GameObject* racer = engine::Resources::Load(path);
        ASSERT_NE(racer, nullptr);
        EXPECT_NE(racer->GetComponent<PlayerCharacter>(), nullptr);
        EXPECT_NE(racer->GetComponent<OrvexGameUtils::CharaController>(), nullptr);
        auto* capsule = racer->GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_NEAR(capsule->height(), 1.8f, 0.05f);
        // A centre at half the height puts the capsule's bottom at the object's origin: a height
        // of 1.8 with its centre at 0.9 spans 0 to 1.8, so the racer's position is that of its
        // feet.
        EXPECT_NEAR(capsule->center().y, capsule->height() / 2.0f, 1e-4f);
        auto* body = racer->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->useGravity());
        EXPECT_TRUE(body->freezeRotation());
        EXPECT_EQ(racer->layer(), Stackfall::GameLayers::RACER);
        std::vector<engine::AudioSource*> sources;
        racer->GetComponentsInChildren(true, sources);
        EXPECT_EQ(sources.size(), 2u);
        auto* chara = racer->GetComponent<PlayerCharacter>();
        EXPECT_TRUE(chara->audioSource);
        EXPECT_TRUE(chara->footstepAudioSource);
        // Two sources exist, but both references could still point at the same one, so they are
        // compared as well.
        EXPECT_NE(chara->audioSource.Get(), chara->footstepAudioSource.Get());
        EXPECT_EQ(chara->pickableLayer, Stackfall::GameLayers::PICKABLE_MASK);
        EXPECT_EQ(racer->GetComponentInChildren<PlayerSkin>(true), nullptr);
    }
}

TEST_F(RacerTemplatesTest, EverySkinOfTheDatabaseAndTheDefaultLoadsAsACompleteSkin) {
    // The default skin is added by hand so that it gets the same checks as those listed in the
    // database.
    std::vector<std::string> paths = {db.defaultSkinPrefab};
    for (const Stackfall::SkinDefinition& skin : db.skins) paths.push_back(skin.assetPath);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        GameObject* root = engine::Resources::Load(path);
        ASSERT_NE(root, nullptr);
        auto* skin = root->GetComponent<PlayerSkin>();
        ASSERT_NE(skin, nullptr);
        EXPECT_NE(root->GetComponent<engine::Animator>(), nullptr);
        EXPECT_NE(root->GetComponent<Stackfall::CharaAnimEventReciever>(), nullptr);
        EXPECT_NE(root->GetComponent<OrvexGameUtils::MaterialColorTweener>(), nullptr);
        EXPECT_NE(root->GetComponent<Stackfall::RacerPose>(), nullptr);
        EXPECT_TRUE(skin->brickOrigin);
        EXPECT_TRUE(skin->jumpTrailParticleSystem);
        EXPECT_TRUE(skin->soundBumpedSomebody);
        EXPECT_TRUE(skin->soundSomebodyBumpedMe);
        // Must be above zero, the lower bound that any use of it as a divisor or scale would need.
        EXPECT_GT(skin->runAnimationNominalSpeed, 0.0f);
        // These paths are an agreement with code that finds joints by name: renaming or
        // re-parenting one breaks the lookup even if the skin still looks right.
        for (const char* joint : {"Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/UpperArmL/LowerArmL",
                                  "Hips/Torso/UpperArmR/LowerArmR", "Hips/UpperLegL/LowerLegL",
                                  "Hips/UpperLegR/LowerLegR"}) {
            EXPECT_NE(root->transform()->Find(joint), nullptr) << joint;
        }
    }
}

// What a skin shows in fixed colours: the set of its untinted materials' colours. Two skins that look
// alike at a glance would share it.
std::set<std::tuple<float, float, float>> IdentityColours(GameObject* root) {
    std::vector<engine::MeshRenderer*> renderers;
    root->GetComponentsInChildren(true, renderers);
    // A set ignores order and repeats, so two skins using the same colours on different parts
    // count as alike.
    std::set<std::tuple<float, float, float>> colours;
    for (engine::MeshRenderer* renderer : renderers) {
        const auto material = renderer->sharedMaterial();
        // Tinted materials are recognised by their shader's name and left out, because their
        // colour comes from the faction and says nothing about the skin.
        if (material->shaderName().find("Colorization") != std::string::npos) continue;
        colours.insert({material->color().r, material->color().g, material->color().b});
    }
    return colours;
}

TEST_F(RacerTemplatesTest, SkinsTellApartByTheirUntintedParts) {
    std::set<std::set<std::tuple<float, float, float>>> seen;
    for (const Stackfall::SkinTemplates::Look& look : Stackfall::SkinTemplates::Catalog()) {
        // insert reports false when an equal colour set is already there, so the failure names the
        // second skin of a matching pair.
        EXPECT_TRUE(seen.insert(IdentityColours(engine::Resources::Load(look.path))).second) << look.path;
    }
}

TEST_F(RacerTemplatesTest, ASkinInstanceIsAPlayerSkinAndWearingItTintsTheBodyInTheFactionColour) {
    PlayerSkin* skin = db.CreateSkinInstance(db.FindSkinByProductName("skin_knight_gold"));
    ASSERT_NE(skin, nullptr);
    // Created without a skin, so that the gold knight attached next is the only one it wears.
    PlayerCharacter* chara = Racer({0, 0, 0}, "");
    chara->AttachSkin(skin);
    const Color blue = db.GetFactionColor(1);
    chara->ApplyColor(blue);
    auto* chest = skin->transform()->Find("Hips/Torso/Chest")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(chest->sharedMaterial()->color(), blue);
    auto* helmet = skin->transform()->Find("Hips/Torso/Head/Helmet")->GetComponent<engine::MeshRenderer>();
    // The helmet is the counterpart to the chest: the tint must reach the body but leave the fixed
    // colours alone.
    EXPECT_NE(helmet->sharedMaterial()->color(), blue);
    // Wearing a skin also passes on its brick origin, so the racer must now refer to the skin's
    // point.
    EXPECT_EQ(chara->brickOrigin.Get(), skin->brickOrigin.Get());
}

TEST_F(RacerTemplatesTest, AMissingSkinFallsBackToTheDefaultSkin) {
    Stackfall::SkinDefinition broken;
    // Only the path is filled in, and it names no registered template, which forces the fallback.
    broken.assetPath = "Skins/Nowhere";
    PlayerSkin* skin = db.CreateSkinInstance(&broken);
    ASSERT_NE(skin, nullptr);
    // The instance is recognised by its name, as a copy can't be compared with the template by
    // pointer.
    EXPECT_EQ(skin->gameObject()->name(), engine::Resources::Load(db.defaultSkinPrefab)->name());
    EXPECT_TRUE(log.Contains("Can't load skin [Skins/Nowhere]"));
}

TEST_F(RacerTemplatesTest, ARacerDroppedOnTheGroundIsGroundedWithinASecond) {
    Ground(0.0f);
    PlayerCharacter* chara = Racer({0.0f, 1.5f, 0.0f});
    Steps(50);
    EXPECT_TRUE(chara->charaController->IsGrounded());
    // The slab's top is at 0, so the resting height should equal the controller's ground offset,
    // give or take 0.15.
    EXPECT_NEAR(chara->transform()->position().y, chara->charaController->groundOffset, 0.15f);
}

}  // namespace
