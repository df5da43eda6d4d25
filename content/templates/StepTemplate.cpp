/*
 * Builds the bridge step and registers its builder as a resource, so that steps can be made by
 * path. The root carries the collider and the step component, while the looks and their tweeners
 * sit on two children, one for the plate and one for the lock overlay. The step component is added
 * last because it is handed the tweeners and the overlay made before it.
 */
#include "content/templates/StepTemplate.h"

#include "content/templates/LevelArt.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Resources.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/level/BridgeStep.h"
#include "game/level/GameLayers.h"

namespace Stackfall {
namespace {

using engine::PrimitiveType;
using engine::Vector3;

}  // namespace

void StepTemplate::Register() {
    engine::Resources::Register(PATH, &StepTemplate::Build);
}

engine::GameObject* StepTemplate::Build() {
    engine::GameObject* root = engine::GameObject::Create("Step");
    // Switched off before any component is added and returned that way, so whoever takes the step
    // has to activate it.
    root->SetActive(false);
    root->SetLayer(GameLayers::GROUND);
    auto* solid = root->AddComponent<engine::BoxCollider>();
    solid->SetSize(SIZE);

    engine::GameObject* visual = engine::GameObject::Create("Visual", root->transform());
    // Slightly smaller than the collider, which leaves a visible seam between adjoining steps
    // while the ground under the racer stays unbroken.
    LevelArt::Part("Plate", visual, PrimitiveType::Cube, Vector3::zero(), {SIZE.x * 0.96f, SIZE.y, SIZE.z * 0.94f},
                   LevelArt::Colorizable(0.7f));
    LevelArt::Part("Lip", visual, PrimitiveType::Cube, {0.0f, SIZE.y * 0.5f, SIZE.z * 0.4f},
                   {SIZE.x * 0.96f, 0.04f, SIZE.z * 0.16f}, LevelArt::Colorizable(0.55f));
    auto* color = visual->AddComponent<OrvexGameUtils::MaterialColorTweener>();
    // The coloured parts are children of this object, which has no renderer of its own.
    color->captureChildren = true;
    color->duration = 0.3f;
    auto* scale = visual->AddComponent<OrvexGameUtils::ScaleTweener>();
    scale->duration = 0.25f;
    scale->mode = OrvexGameUtils::Tweening::TweeningMode::Bouncy;

    engine::GameObject* lock = engine::GameObject::Create("Lock", root->transform());
    // Plate top at 0.15 plus 0.03 puts the centre at 0.18; the glass is 0.04 thick, so it clears
    // the plate by 0.01.
    lock->transform()->SetLocalPosition({0.0f, SIZE.y * 0.5f + 0.03f, 0.0f});
    LevelArt::Part("Glass", lock, PrimitiveType::Cube, Vector3::zero(), {SIZE.x, 0.04f, SIZE.z},
                   LevelArt::Flat({0.85f, 0.95f, 1.0f, 0.55f}));
    auto* lockScale = lock->AddComponent<OrvexGameUtils::ScaleTweener>();
    lockScale->duration = 0.2f;
    lock->SetActive(false);

    auto* step = root->AddComponent<BridgeStep>();
    step->size = SIZE;
    step->colorTweener = color;
    step->scaleTweener = scale;
    step->lockOverlayRoot = lock->transform();
    step->lockOverlayScaleTweener = lockScale;
    static auto thud = engine::AudioClip::Sweep("StepLaid", 300.0f, 420.0f, 0.08f, 0.35f);
    step->stepActivationSound = thud;
    return root;
}

}  // namespace Stackfall
