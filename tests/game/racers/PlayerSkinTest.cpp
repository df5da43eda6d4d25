/*
 * Tests what a racer takes over from a skin it attaches: the place of its carried bricks, its
 * colour, its run speed and its footsteps. The fixture puts one racer just above a slab; Carry
 * fills its stack, and ExpectStackOn compares the bricks with the slot positions the racer itself
 * computes. The footstep tests add a level with two clips and an attached skin, then raise
 * animation events by hand and run single short frames.
 */
#include "game/racers/PlayerSkin.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/Level.h"
#include "RacerFixture.h"

namespace {

using engine::Color;
using engine::Vector3;
using Stackfall::Brick;
using Stackfall::PlayerCharacter;
using Stackfall::PlayerSkin;

// Counts how often it is attached.
class CountingSkin : public engine::Cloneable<CountingSkin, PlayerSkin> {
public:
    void OnAttachToPlayer(PlayerCharacter*) override { ++attached; }
    int attached = 0;
};

class PlayerSkinTest : public stackfall_test::RacerFixture {
protected:
    PlayerSkinTest() {
        Slab();
        racer = Racer(Vector3(0.0f, 0.1f, 0.0f));
        // Slots are spaced by this template's height of 0.2, not by the 0.1 of the loose bricks
        // that Carry picks up.
        racer->levelBrickPrefab = BrickTemplate(0.2f);
    }
    void Carry(int count) {
        // The bricks lie five units down, far from the racer, so only this direct call collects
        // them. A failed ASSERT leaves Carry but not the calling test, which goes on with a
        // shorter stack.
        for (int i = 0; i < count; ++i) ASSERT_TRUE(racer->PickupBrick(LooseBrick(Vector3(0, -5, 0)), true));
    }
    // Every carried brick sits under the stack base, in its slot.
    void ExpectStackOn(engine::Transform* base) {
        for (int slot = 0; slot < racer->bricksTotalCount(); ++slot) {
            const Brick* b = racer->bricksCollected[slot].Get();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->transform()->parent(), base) << "slot " << slot;
            Vector3 pos;
            engine::Quaternion rot;
            racer->GetWorldBrickPos(slot, pos, rot);
            EXPECT_NEAR((b->transform()->position() - pos).magnitude(), 0.0f, 1e-4f) << "slot " << slot;
        }
    }

    PlayerCharacter* racer = nullptr;
};

TEST_F(PlayerSkinTest, AttachingTheSameSkinTwiceDoesNothingAndANewOneTakesTheStackAlong) {
    auto* first = Make("First")->AddComponent<CountingSkin>();
    engine::GameObject* firstOrigin = Make("origin", first->gameObject());
    firstOrigin->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, -0.3f));
    first->brickOrigin = firstOrigin->transform();
    racer->AttachSkin(first);
    racer->AttachSkin(first);
    EXPECT_EQ(first->attached, 1);
    EXPECT_EQ(first->transform()->parent(), racer->transform());
    EXPECT_EQ(first->transform()->localPosition(), Vector3::zero());
    Carry(5);
    ExpectStackOn(firstOrigin->transform());

    PlayerSkin* second = Skin("Second", true, Vector3(0.0f, 1.4f, -0.4f));
    racer->AttachSkin(second);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the old one is hidden";
    EXPECT_TRUE(second->gameObject()->activeInHierarchy()) << "the new one is shown";
    EXPECT_EQ(racer->skin.Get(), second);
    EXPECT_EQ(racer->brickOrigin.Get(), second->brickOrigin.Get());
    ExpectStackOn(second->brickOrigin.Get());
    // Attaching the second skin deactivates the first, so a brick still parented below the old
    // origin would vanish with it.
    for (const auto& b : racer->bricksCollected) EXPECT_TRUE(b->gameObject()->activeInHierarchy());
}

TEST_F(PlayerSkinTest, ASkinWithoutABrickOriginStacksOnTheRacersRoot) {
    Carry(3);
    racer->AttachSkin(Skin("Plain", false));
    EXPECT_EQ(racer->brickOrigin.Get(), racer->transform());
    ExpectStackOn(racer->transform());
    Vector3 pos;
    engine::Quaternion rot;
    racer->GetWorldBrickPos(2, pos, rot);
    // Slot 2 lies two spacings above the base: 2 * 0.2 = 0.4.
    EXPECT_NEAR((pos - (racer->GetWorldPos() + Vector3(0.0f, 0.4f, 0.0f))).magnitude(), 0.0f, 1e-5f);
}

TEST_F(PlayerSkinTest, TheFactionColourTintsOnlyASkinWithAColourTweener) {
    auto makeModel = [this](const char* name, bool tinted) {
        PlayerSkin* skin = Skin(name, false);
        engine::GameObject* body = Make("body", skin->gameObject());
        auto* renderer = body->AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>("Colorization/Flat", "body");
        material->SetColor(Color::white());
        renderer->SetSharedMaterial(material);
        // The renderer sits on the child "body", not on the object with the tweener, hence
        // captureChildren.
        if (tinted) skin->gameObject()->AddComponent<OrvexGameUtils::MaterialColorTweener>()->captureChildren = true;
        return std::pair{skin, renderer};
    };
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    // The colour is applied before there is any skin, so the tinted model below can only turn red
    // if attaching applies the stored colour again.
    racer->ApplyColor(red);
    auto [plain, plainRenderer] = makeModel("Plain", false);
    racer->AttachSkin(plain);
    EXPECT_EQ(racer->color, red);
    EXPECT_EQ(plainRenderer->sharedMaterial()->color(), Color::white()) << "keeps its own colours";

    auto [tinted, tintedRenderer] = makeModel("Tinted", true);
    racer->AttachSkin(tinted);
    EXPECT_EQ(tintedRenderer->sharedMaterial()->color(), red) << "re-applied on attach";
    const Color blue(0.0f, 0.0f, 1.0f, 1.0f);
    racer->ApplyColor(blue);
    EXPECT_EQ(racer->color, blue);
    EXPECT_EQ(tintedRenderer->sharedMaterial()->color(), blue);
}

TEST_F(PlayerSkinTest, ANominalRunSpeedOfZeroOrLessLeavesTheRacersOwn) {
    struct Case {
        float skinValue;
        float expected;
    };
    for (const Case& c : {Case{6.0f, 6.0f}, Case{0.0f, 4.0f}, Case{-2.0f, 4.0f}}) {
        // Set again for each case; otherwise the 6 taken from the first skin would still be there
        // when the zero case expects 4.
        racer->runAnimationNominalSpeed = 4.0f;
        PlayerSkin* skin = Skin("Model", false);
        skin->runAnimationNominalSpeed = c.skinValue;
        racer->AttachSkin(skin);
        EXPECT_EQ(racer->runAnimationNominalSpeed, c.expected) << "skin value " << c.skinValue;
    }
}

class FootstepTest : public PlayerSkinTest {
protected:
    FootstepTest() {
        level = Make("Level")->AddComponent<Stackfall::Level>();
        level->defaultFootsteps = {Clip("step-a"), Clip("step-b")};
        racer->level = level;
        racer->isLocalPlayer = true;
        racer->footstepAudioSource = racer->gameObject()->AddComponent<engine::AudioSource>();
        skin = Skin("Model", true);
        racer->AttachSkin(skin);
        // The racer starts 0.1 above the slab and needs these frames to land. The receiver is read
        // afterwards because the skin fills that reference itself; the fixture only adds the
        // component.
        Steps(3);
        receiver = skin->animEventReciever.Get();
    }
    engine::AudioSource* source() const { return racer->footstepAudioSource.Get(); }

    Stackfall::Level* level = nullptr;
    PlayerSkin* skin = nullptr;
    Stackfall::CharaAnimEventReciever* receiver = nullptr;
};

TEST_F(FootstepTest, FootstepEventsOfOneFramePlayOneSoundAtTheSpeedRatio) {
    ASSERT_NE(receiver, nullptr);
    ASSERT_TRUE(racer->charaController->IsGrounded());
    racer->curSpeed = 4.0f;
    receiver->OnAnimFootstepLeft();
    receiver->OnAnimFootstepRight();
    Step(1, 0.005f);
    EXPECT_TRUE(source()->isPlaying());
    // The half is the speed ratio at curSpeed 4, so the expected volume is 0.1.
    EXPECT_NEAR(source()->volume(), 0.2f * 0.5f, 1e-6f);
    EXPECT_FALSE(receiver->footstepLeft || receiver->footstepRight) << "cleared every frame";
    const float played = source()->time();
    Step(1, 0.005f);
    // A sound started again in this frame would set the play time back instead of letting it grow.
    EXPECT_GT(source()->time(), played) << "no event, no new sound";
}

TEST_F(FootstepTest, ARacerThatCannotRunStepsInSilenceRatherThanAtNaN) {
    // With both speeds at zero the plain ratio is 0 / 0, which is NaN; NaN equals nothing, so the
    // volume check would fail on it.
    racer->runSpeed = 0.0f;
    racer->curSpeed = 0.0f;
    receiver->OnAnimFootstepLeft();
    Step(1, 0.005f);
    EXPECT_EQ(source()->volume(), 0.0f);
}

TEST_F(FootstepTest, OnlyTheGroundedLocalRacerPlaysFootsteps) {
    racer->isLocalPlayer = false;
    receiver->OnAnimFootstepLeft();
    Step(1, 0.005f);
    EXPECT_FALSE(source()->isPlaying());
    // The flag has to go even when no sound is played, or the step would stay pending.
    EXPECT_FALSE(receiver->footstepLeft) << "cleared all the same";
}

}  // namespace
