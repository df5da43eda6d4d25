/*
 * Assembles racer skins from primitive shapes and offers them to the resources by path. Catalog is
 * the one table of looks; Register walks it and hands over a builder per entry, and each builder
 * calls Build. Build makes the jointed body first, hangs the style's pieces on its joints, then
 * adds the brick and trail joints, and wires the components last. Later steps find joints by name
 * below the root, so both the names and the order of the steps matter.
 */
#include "content/racers/SkinTemplates.h"

#include "content/racers/RacerAnimatorController.h"
#include "content/racers/RacerFigure.h"
#include "content/racers/RacerPose.h"
#include "content/racers/RacerSounds.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/services/Resources.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "game/racers/CharaAnimEventReciever.h"
#include "game/racers/PlayerSkin.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using Piece = RacerFigure::Piece;
using Style = SkinTemplates::Style;

// Used for the face as well as for the body parts in PartsOf, so that bare skin matches everywhere
// on a figure.
const Color SKIN_TONE = {1.0f, 0.8f, 0.64f, 1.0f};
const Color SHOE_WHITE = {0.95f, 0.95f, 0.95f, 1.0f};
const Color EYE = {0.08f, 0.08f, 0.1f, 1.0f};

// Plain and Runner reach the final return, and so would a newly added style until it gets a line
// of its own here.
RacerSounds::Kind SoundKind(Style style) {
    if (style == Style::Knight) return RacerSounds::Kind::Metal;
    if (style == Style::Robot) return RacerSounds::Kind::Electronic;
    return RacerSounds::Kind::Soft;
}

// Knights wear gauntlets and boots of their metal, robots are metal to the fingertips.
RacerFigure::Parts PartsOf(const SkinTemplates::Look& look) {
    // Both part colours become the main colour, so Skins/Knights/Gold gets gold twice; the accent
    // plays no part in the body.
    const bool armoured = look.style == Style::Knight || look.style == Style::Robot;
    return armoured ? RacerFigure::Parts{look.main, look.main} : RacerFigure::Parts{SKIN_TONE, SHOE_WHITE};
}

void AddEyes(Transform* head, float height, float depth) {
    for (float x : {-0.065f, 0.065f}) {
        RacerFigure::AddPiece(head, {"Eye", PrimitiveType::Sphere, {x, height, depth}, {0.05f, 0.06f, 0.03f}, {}},
                              RacerFigure::Paint(EYE));
    }
}

}  // namespace

const std::vector<SkinTemplates::Look>& SkinTemplates::Catalog() {
    // Made on the first call and kept for the life of the program, so the returned reference stays
    // valid. Colours left empty are ones the style does not read: Plain uses neither, and Runner
    // uses only main.
    static const std::vector<Look> catalog = {
        {DEFAULT_PATH, Style::Plain, {}, {}},
        {"Skins/Red", Style::Runner, {0.95f, 0.12f, 0.12f, 1.0f}, {}},
        {"Skins/Blue", Style::Runner, {0.1f, 0.25f, 0.95f, 1.0f}, {}},
        {"Skins/Green", Style::Runner, {0.1f, 0.8f, 0.2f, 1.0f}, {}},
        {"Skins/Yellow", Style::Runner, {1.0f, 0.88f, 0.05f, 1.0f}, {}},
        {"Skins/Magenta", Style::Runner, {0.95f, 0.1f, 0.85f, 1.0f}, {}},
        {"Skins/Cyan", Style::Runner, {0.1f, 0.9f, 0.95f, 1.0f}, {}},
        {"Skins/Orange", Style::Runner, {1.0f, 0.55f, 0.1f, 1.0f}, {}},
        {"Skins/LightBlue", Style::Runner, {0.45f, 0.72f, 1.0f, 1.0f}, {}},
        {"Skins/Knights/Silver", Style::Knight, {0.8f, 0.82f, 0.86f, 1.0f}, {0.15f, 0.3f, 0.9f, 1.0f}},
        {"Skins/Knights/Gold", Style::Knight, {1.0f, 0.76f, 0.18f, 1.0f}, {0.85f, 0.08f, 0.1f, 1.0f}},
        {"Skins/Knights/Black", Style::Knight, {0.13f, 0.13f, 0.15f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f}},
        {"Skins/Robots/Chrome", Style::Robot, {0.78f, 0.8f, 0.86f, 1.0f}, {0.2f, 0.95f, 1.0f, 1.0f}},
        {"Skins/Robots/Neon", Style::Robot, {0.16f, 0.14f, 0.24f, 1.0f}, {0.4f, 1.0f, 0.25f, 1.0f}},
        {"Skins/Robots/Rust", Style::Robot, {0.55f, 0.29f, 0.14f, 1.0f}, {1.0f, 0.8f, 0.15f, 1.0f}},
    };
    return catalog;
}

void SkinTemplates::Register() {
    for (const Look& look : Catalog()) {
        // The builder holds its own copy of the look, so it does not depend on the loop or on the
        // catalog entry when it runs later.
        engine::Resources::Register(look.path, [look] { return Build(look); });
    }
}

GameObject* SkinTemplates::Build(const Look& look) {
    GameObject* root = GameObject::Create("Skin " + look.path);
    // Switched off before the first component is added, so the whole figure is assembled and wired
    // while inactive. Build does not switch it back on.
    root->SetActive(false);
    auto* pose = root->AddComponent<RacerPose>();
    // Has to come before the style parts: it returns the head they are attached to, and the runner
    // and knight parts also look up body joints by path.
    Transform* head = RacerFigure::Build(root, PartsOf(look), *pose);
    switch (look.style) {
        case Style::Plain:
            AddPlainHead(head);
            break;
        case Style::Runner:
            AddPlainHead(head);
            AddRunnerParts(head, root, look);
            break;
        case Style::Knight:
            AddKnightParts(head, root, look);
            break;
        case Style::Robot:
            AddRobotParts(head, look);
            break;
    }
    // Both joints must exist before AddSkinComponents, which looks them up by name and reads the
    // particle system straight from JumpTrail.
    AddBrickOrigin(root);
    AddJumpTrail(root);
    AddSkinComponents(root, look);
    return root;
}

void SkinTemplates::AddSkinComponents(GameObject* root, const Look& look) {
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(RacerAnimatorController::Get());
    auto* tweener = root->AddComponent<OrvexGameUtils::MaterialColorTweener>();
    tweener->captureChildren = true;
    tweener->excludeTrails = true;
    auto* skin = root->AddComponent<PlayerSkin>();
    skin->animEventReciever = root->AddComponent<CharaAnimEventReciever>();
    skin->colorTweener = tweener;
    skin->runAnimationNominalSpeed = 4.0f;
    // Both bump sounds come from the same kind, so a knight sounds of metal whether it runs into
    // somebody or is run into.
    skin->soundBumpedSomebody = RacerSounds::BumpedSomebody(SoundKind(look.style));
    skin->soundSomebodyBumpedMe = RacerSounds::SomebodyBumpedMe(SoundKind(look.style));
    skin->brickOrigin = root->transform()->Find("BrickOrigin");
    skin->jumpTrailParticleSystem = root->transform()->Find("JumpTrail")->GetComponent<engine::ParticleSystem>();
}

// Shared by Plain and Runner; the runner's cap is then laid over this face, being slightly wider
// at 0.32 against 0.3.
void SkinTemplates::AddPlainHead(Transform* head) {
    RacerFigure::AddPiece(head, {"Face", PrimitiveType::Sphere, {0.0f, 0.15f, 0.0f}, {0.3f, 0.3f, 0.3f}, {}},
                          RacerFigure::Paint(SKIN_TONE));
    AddEyes(head, 0.17f, 0.135f);
}

// A cap with its peak to the front, and a sash across the chest, in the runner's own colour.
void SkinTemplates::AddRunnerParts(Transform* head, GameObject* root, const Look& look) {
    const auto paint = RacerFigure::Paint(look.main);
    RacerFigure::AddPiece(head, {"Cap", PrimitiveType::Sphere, {0.0f, 0.235f, -0.005f}, {0.32f, 0.18f, 0.32f}, {}},
                          paint);
    RacerFigure::AddPiece(head, {"CapPeak", PrimitiveType::Cube, {0.0f, 0.24f, 0.17f}, {0.24f, 0.03f, 0.16f}, {}},
                          paint);
    // The path must match the joint names of the built figure. Hanging the sash on the torso
    // rather than the root makes it follow the upper body's movement.
    Transform* torso = root->transform()->Find("Hips/Torso");
    RacerFigure::AddPiece(torso, {"Band", PrimitiveType::Cube, {0.0f, 0.26f, 0.0f}, {0.5f, 0.08f, 0.235f},
                                  {0.0f, 0.0f, 38.0f}},
                          paint);
}

// A closed helmet with an eye slit and a plume, and a shield on the left forearm.
void SkinTemplates::AddKnightParts(Transform* head, GameObject* root, const Look& look) {
    const auto metal = RacerFigure::Paint(look.main);
    RacerFigure::AddPiece(head, {"Helmet", PrimitiveType::Cylinder, {0.0f, 0.16f, 0.0f}, {0.32f, 0.17f, 0.32f}, {}},
                          metal);
    // Centred on the cylinder's upper rim: the cylinder's centre at 0.16 plus its half height of
    // 0.17 gives 0.33, so the lower half of the sphere disappears inside and the upper half forms
    // a dome.
    RacerFigure::AddPiece(head, {"HelmetTop", PrimitiveType::Sphere, {0.0f, 0.33f, 0.0f}, {0.32f, 0.14f, 0.32f}, {}},
                          metal);
    // The helmet's front lies at 0.16 and the slit spans 0.14 to 0.17, so it stands out by 0.01
    // instead of being buried in the metal.
    RacerFigure::AddPiece(head, {"EyeSlit", PrimitiveType::Cube, {0.0f, 0.19f, 0.155f}, {0.24f, 0.035f, 0.03f}, {}},
                          RacerFigure::Paint(EYE));
    RacerFigure::AddPiece(head, {"Plume", PrimitiveType::Sphere, {0.0f, 0.46f, -0.06f}, {0.08f, 0.24f, 0.34f},
                                 {-20.0f, 0.0f, 0.0f}},
                          RacerFigure::Paint(look.accent));
    Transform* forearm = root->transform()->Find("Hips/Torso/UpperArmL/LowerArmL");
    RacerFigure::AddPiece(forearm, {"Shield", PrimitiveType::Cube, {-0.075f, -0.12f, 0.0f}, {0.05f, 0.38f, 0.3f}, {}},
                          metal);
    // The shield's outer face is at -0.075 - 0.025 = -0.1. The crest spans -0.095 to -0.115, so it
    // is sunk in slightly and its face stays clear of the shield's, which keeps the two from
    // flickering.
    RacerFigure::AddPiece(forearm, {"ShieldCrest", PrimitiveType::Cube, {-0.105f, -0.12f, 0.0f},
                                    {0.02f, 0.2f, 0.06f}, {}},
                          RacerFigure::Paint(look.accent));
}

// A boxy head with a glowing visor and an antenna with a light on top.
void SkinTemplates::AddRobotParts(Transform* head, const Look& look) {
    const auto metal = RacerFigure::Paint(look.main);
    const auto light = RacerFigure::Paint(look.accent);
    RacerFigure::AddPiece(head, {"BoxHead", PrimitiveType::Cube, {0.0f, 0.15f, 0.0f}, {0.34f, 0.28f, 0.3f}, {}},
                          metal);
    RacerFigure::AddPiece(head, {"Visor", PrimitiveType::Cube, {0.0f, 0.17f, 0.155f}, {0.28f, 0.075f, 0.03f}, {}},
                          light);
    // Starts exactly on the box: the head's top is 0.15 + 0.14 = 0.29, and the antenna reaches
    // 0.08 either way from 0.37, so from 0.29 to 0.45. The light at 0.47 has a radius of 0.04 and
    // overlaps the tip.
    RacerFigure::AddPiece(head, {"Antenna", PrimitiveType::Cylinder, {0.0f, 0.37f, 0.0f}, {0.025f, 0.08f, 0.025f}, {}},
                          metal);
    RacerFigure::AddPiece(head, {"AntennaLight", PrimitiveType::Sphere, {0.0f, 0.47f, 0.0f}, {0.08f, 0.08f, 0.08f}, {}},
                          light);
    // The quarter turn lays each cylinder's axis sideways. The box ends at 0.17 and a bolt spans
    // 0.16 to 0.20, so 0.03 of it sticks out.
    for (float x : {-0.18f, 0.18f}) {
        RacerFigure::AddPiece(head, {"Bolt", PrimitiveType::Cylinder, {x, 0.15f, 0.0f}, {0.07f, 0.02f, 0.07f},
                                     {0.0f, 0.0f, 90.0f}},
                              light);
    }
}

// The stack stands upright behind the back, on the skin's root, so the racer's lean does not tip it.
void SkinTemplates::AddBrickOrigin(GameObject* root) {
    RacerFigure::AddJoint(root->transform(), "BrickOrigin", {0.0f, 0.92f, -0.32f});
}

// A puff of white behind the feet while a jump that asks for it lasts.
void SkinTemplates::AddJumpTrail(GameObject* root) {
    Transform* at = RacerFigure::AddJoint(root->transform(), "JumpTrail", {0.0f, 0.3f, -0.1f});
    at->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // emits backwards
    auto* trail = at->gameObject()->AddComponent<engine::ParticleSystem>();
    // Stays silent when the skin wakes; it is started through the reference that PlayerSkin is
    // given.
    trail->playOnAwake = false;
    trail->startLifetime = 0.45f;
    trail->startSpeed = 0.8f;
    trail->startSize = 0.22f;
    trail->emissionRate = 45.0f;
    trail->coneAngle = 35.0f;
    // Room to spare: 45 particles a second living 0.45 seconds make about 20 at once. Raising the
    // rate or lifetime more than threefold would reach this cap.
    trail->maxParticles = 64;
    trail->startColor = {1.0f, 1.0f, 1.0f, 0.9f};
    // The same white with no opacity, so particles fade out without changing hue.
    trail->endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    at->gameObject()->AddComponent<engine::ParticleSystemRenderer>();
}

}  // namespace Stackfall
