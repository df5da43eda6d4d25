/*
 * Checks small presentation components: text access, water animation, spinning, billboards, toggle
 * buttons and random sounds. Components whose settings are read at initialisation are added to an
 * inactive object, configured and then activated; the others work as soon as they are added. Time
 * is advanced with Step where a result depends on it, and the effect is read from the component or
 * material being driven. Several tests also cover a missing target, which must pass quietly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../../engine/math/MathAssertions.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "framework/tweening/AutoRotation.h"
#include "framework/tweening/BillboardRotation.h"
#include "framework/tweening/SoundUtils.h"
#include "framework/tweening/ToggleButton.h"
#include "framework/tweening/UniversalText.h"
#include "framework/tweening/WaterMaterialAnimation.h"
#include "support/RuntimeFixture.h"

namespace OrvexGameUtils {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::testing::SameRotation;

class PresentationHelpersTest : public stackfall_test::RuntimeFixture {};

TEST_F(PresentationHelpersTest, UniversalTextPrefersPlainTextAndFallsBackQuietly) {
    // With no text component on the object, the setters are dropped and the getters answer with
    // fixed defaults: an empty string, white and no graphic.
    auto* none = Make("none")->AddComponent<UniversalText>();
    none->SetText("ignored");
    none->SetColor(Color::red());
    EXPECT_EQ(none->GetText(), "");
    EXPECT_EQ(none->GetColor(), Color::white());
    EXPECT_EQ(none->GetGraphic(), nullptr);

    engine::GameObject* both = Make("both");
    auto* plain = both->AddComponent<engine::Text>();
    auto* rich = both->AddComponent<engine::RichTextLabel>();
    auto* text = both->AddComponent<UniversalText>();
    text->SetText("42");
    text->SetColor(Color::green());
    EXPECT_EQ(plain->text(), "42");
    // Just one of the two components is driven; the rich label stays empty when a plain text is
    // present.
    EXPECT_EQ(rich->text(), "");
    EXPECT_EQ(text->text(), "42");
    EXPECT_EQ(text->color(), Color::green());
    EXPECT_EQ(text->GetGraphic(), plain);

    engine::GameObject* richOnly = Make("rich");
    auto* label = richOnly->AddComponent<engine::RichTextLabel>();
    // Made inactive before UniversalText is added, so its normal initialisation does not run and
    // the first call has to find the label.
    richOnly->SetActive(false);
    auto* richText = richOnly->AddComponent<UniversalText>();  // not yet initialised: each call does it
    richText->SetText("<b>go</b>");
    EXPECT_EQ(label->text(), "<b>go</b>");
    EXPECT_EQ(richText->GetGraphic(), label);
}

TEST_F(PresentationHelpersTest, WaterLayersFlowAndSway) {
    engine::GameObject* water = Make("water");
    water->SetActive(false);
    auto material = std::make_shared<engine::Material>("Water", "Water");
    // The x and y parts hold the tiling and z and w the offset. The animation must rewrite the
    // offset while keeping the tiling of 2 and 3.
    material->SetVector("_BumpMap_ST", {2, 3, 0, 0});
    water->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* animation = water->AddComponent<WaterMaterialAnimation>();
    animation->layer0.flowSpeed = {0.1f, -0.05f};
    // Sway on the first axis alone, so the second axis shows the plain flow.
    animation->layer0.sineScale = {0.2f, 0.0f};
    animation->layer0.sineCycleDuration = {4.0f, 4.0f};
    water->SetActive(true);
    // The shared material itself is the target by default, so the offsets can be read from the
    // test's own pointer.
    ASSERT_EQ(animation->targetMat, material);

    Step(50, 0.02f);
    engine::Vector4 st = material->GetVector("_BumpMap_ST");
    EXPECT_EQ(st.x, 2.0f);
    EXPECT_EQ(st.y, 3.0f);
    // After 1 s the flow has added 0.1. That is a quarter of the 4 s cycle, where the sine peaks
    // and adds its full scale of 0.2.
    EXPECT_NEAR(st.z, 0.1f + 0.2f, 1e-4f);
    // No sway here: 1 s at -0.05 per second.
    EXPECT_NEAR(st.w, -0.05f, 1e-4f);
    // Brings the total to 3 s, three quarters of the cycle. The flow alone gives 3 * 0.1 = 0.3, so
    // the sway runs between 0 and its scale, not between minus and plus.
    Step(100, 0.02f);
    st = material->GetVector("_BumpMap_ST");
    EXPECT_NEAR(st.z, 0.3f, 1e-4f);  // 3 s: the sine at its minimum adds nothing
    // The second layer's property was never set: its tiling reads as zero and stays so.
    EXPECT_EQ(material->GetVector("_DetailNormalMap_ST").x, 0.0f);
}

TEST_F(PresentationHelpersTest, WaterWithoutMaterialStaysOffAndPrivateMaterialIsACopy) {
    auto* noRenderer = Make("no renderer")->AddComponent<WaterMaterialAnimation>();
    EXPECT_EQ(noRenderer->targetMat, nullptr);
    // Nothing to compare: the updates simply have to run without touching the missing material.
    Step(2);

    engine::GameObject* manual = Make("manual");
    manual->SetActive(false);
    auto* manualAnimation = manual->AddComponent<WaterMaterialAnimation>();
    // With the automatic search off and no material assigned, there is nothing to animate, so the
    // component switches itself off on activation.
    manualAnimation->autoGetMaterial = false;
    manual->SetActive(true);
    EXPECT_FALSE(manualAnimation->enabled());

    engine::GameObject* own = Make("own");
    own->SetActive(false);
    auto shared = std::make_shared<engine::Material>("Water", "Water");
    own->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
    auto* ownAnimation = own->AddComponent<WaterMaterialAnimation>();
    // Asks for a private copy. The flow below must then move the copy's offset while other users
    // of the shared material see no change.
    ownAnimation->useSharedMaterial = false;
    ownAnimation->layer0.flowSpeed = {1, 0};
    own->SetActive(true);
    EXPECT_NE(ownAnimation->targetMat, shared);
    Step(5, 0.02f);
    // Five steps at speed 1 would have moved this to about 0.1 had the shared material been
    // written.
    EXPECT_EQ(shared->GetVector("_BumpMap_ST").z, 0.0f);
    EXPECT_GT(ownAnimation->targetMat->GetVector("_BumpMap_ST").z, 0.0f);
}

TEST_F(PresentationHelpersTest, AutoRotationSpinsOnGameTime) {
    engine::GameObject* coin = Make("coin");
    coin->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    auto* spin = coin->AddComponent<AutoRotation>();
    // The object is active, so the starting rotation is recorded as soon as the component is
    // added. It has to be set on the transform before that.
    EXPECT_EQ(spin->initialRotation, Quaternion::Euler(0, 30, 0));
    Step(10, 0.025f);
    // 0.25 s turns the coin by 90 degrees, so the default speed is one turn per second about z.
    // The spin is multiplied on the right and therefore turns about the coin's own axis, after its
    // initial 30 degree yaw.
    EXPECT_TRUE(SameRotation(coin->transform()->localRotation(),
                             Quaternion::Euler(0, 30, 0) * Quaternion::Euler(0, 0, 90), 0.05f));
    engine::Time::SetTimeScale(0.0f);
    const Quaternion frozen = coin->transform()->localRotation();
    Step(10, 0.025f);
    // Compared exactly: with no game time passing, repeated updates must not drift by even a
    // rounding error.
    EXPECT_EQ(coin->transform()->localRotation(), frozen);
}

TEST_F(PresentationHelpersTest, BillboardTakesTheCameraRotation) {
    engine::GameObject* cam = Make("camera");
    // The billboard is given no camera, so the tag is how it finds the one to copy.
    cam->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cam->AddComponent<engine::Camera>();
    cam->transform()->SetRotation(Quaternion::Euler(35, 120, 0));
    engine::GameObject* tag = Make("name tag", Make("racer"));
    auto* billboard = tag->AddComponent<BillboardRotation>();
    // Called by hand, standing in for the moment before the object is drawn.
    billboard->OnWillRenderObject();
    // The world rotation has to match, whatever the parent does; the tag hangs below another
    // object for that reason.
    EXPECT_TRUE(SameRotation(tag->transform()->rotation(), Quaternion::Euler(35, 120, 0), 1e-3f));
}

TEST_F(PresentationHelpersTest, ToggleButtonRaisesOnRealChangesOnly) {
    engine::GameObject* go = Make("sound toggle");
    // Start state, sprites and subscriptions must be in place before activation, when the toggle
    // applies its initial state.
    go->SetActive(false);
    auto* button = go->AddComponent<engine::Button>();
    // The image sits on a child, and the toggle has to find it there to swap the sprites.
    auto* icon = Make("icon", go)->AddComponent<engine::Image>();
    auto* toggle = go->AddComponent<UI::ToggleButton>();
    toggle->startTurnedOn = true;
    toggle->spriteOn = engine::Sprite::Circle("on", 10);
    toggle->spriteOff = engine::Sprite::Circle("off", 10);
    int changed = 0, on = 0, off = 0;
    bool last = false;
    toggle->onChanged.Subscribe([&](bool v) {
        ++changed;
        last = v;
    });
    toggle->onTurnedOn.Subscribe([&] { ++on; });
    toggle->onTurnedOff.Subscribe([&] { ++off; });
    go->SetActive(true);

    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(icon->sprite, toggle->spriteOn);
    // The listeners were attached before activation, so zero shows that the initial state sets the
    // sprite without raising an event.
    EXPECT_EQ(changed, 0);
    // Setting the state it already has is no change and must stay silent.
    toggle->SetIsOn(true);
    EXPECT_EQ(changed, 0);

    toggle->Toggle();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(icon->sprite, toggle->spriteOff);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(last);
    // One change raises exactly one of the two specific events, besides the general one.
    EXPECT_EQ(on + off, 1);
    EXPECT_EQ(off, 1);

    // The click goes through the button, which shows that the toggle subscribed itself to it.
    button->onClick.Raise();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(on, 1);
    EXPECT_EQ(changed, 2);

    engine::Object::DestroyImmediate(toggle);
    button->onClick.Raise();  // the subscription went with the toggle
    EXPECT_EQ(changed, 2);
}

TEST_F(PresentationHelpersTest, PlayRandomSound) {
    engine::GameObject* go = Make("feet");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetVolume(0.7f);
    // Set on purpose, so the check below can tell that playing a random sound turns looping off.
    source->loop = true;
    auto step = std::make_shared<engine::AudioClip>("step", 0.3f);
    const std::vector<std::shared_ptr<const engine::AudioClip>> one = {step};

    // An empty list, a missing source and a null clip each give null back, and none of them starts
    // the source.
    EXPECT_EQ(SoundUtils::PlayRandomSound({}, source, 1.0f), nullptr);
    EXPECT_EQ(SoundUtils::PlayRandomSound(one, nullptr, 1.0f), nullptr);
    EXPECT_EQ(SoundUtils::PlayRandomSound({nullptr}, source, 1.0f), nullptr);
    EXPECT_FALSE(source->isPlaying());

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SoundUtils::PlayRandomSound(one, source, SoundUtils::KEEP_VOLUME), source);
        EXPECT_EQ(source->clip, step);
        EXPECT_TRUE(source->isPlaying());
        // Steps have run since the previous round, so a time of 0 shows that each call restarts
        // the clip.
        EXPECT_EQ(source->time(), 0.0f);
        EXPECT_FALSE(source->loop);
        // KEEP_VOLUME is a marker, not a loudness: the source keeps the 0.7 it was given, while
        // other values such as 0.25 below replace it.
        EXPECT_EQ(source->volume(), 0.7f);
        Step(3);
    }
    SoundUtils::PlayRandomSound(one, source, 0.25f);
    EXPECT_EQ(source->volume(), 0.25f);

    // Every clip of a list gets its turn.
    const std::vector<std::shared_ptr<const engine::AudioClip>> two = {
        step, std::make_shared<engine::AudioClip>("b", 1)};
    bool seen[2] = {false, false};
    // The pick is random. With even odds, 50 draws miss one of the two clips with a chance of 1 in
    // 2^49, so the test is stable in practice.
    for (int i = 0; i < 50; ++i) {
        SoundUtils::PlayRandomSound(two, source, 1.0f);
        seen[source->clip == step ? 0 : 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace OrvexGameUtils
