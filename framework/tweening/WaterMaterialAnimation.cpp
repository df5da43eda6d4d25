/*
 * Moves texture offsets by adding up time per layer and writing the result into the material.
 * Setting a material resolves the property ids and switches the component on or off; after that,
 * either the frame or the physics update drives both layers, as fixedUpdate selects.
 */
#include "framework/tweening/WaterMaterialAnimation.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"

namespace OrvexGameUtils {

using engine::Mathf;

namespace {

// Swings between 0 and scale, starting midway: scale 0.2 and cycle 4 give 0.1 at time 0, 0.2 at 1
// and 0 at 3.
float Sway(float time, float scale, float cycle) {
    return scale * (0.5f + 0.5f * Mathf::Sin(2.0f * Mathf::PI * time / cycle));
}

}  // namespace

void WaterMaterialAnimation::LayerAnimationConfig::Advance(float dt, engine::Material& material) {
    curTime += dt;
    if (propId <= 0) return;
    // Computed from the total time rather than added up, so the sway below is not accumulated from
    // step to step.
    curOffset = {curTime * flowSpeed.x, curTime * flowSpeed.y};
    // The lower limit on the cycle keeps Sway from dividing by zero.
    if (sineScale.x != 0.0f && sineCycleDuration.x > 0.0001f) {
        curOffset.x += Sway(curTime, sineScale.x, sineCycleDuration.x);
    }
    if (sineScale.y != 0.0f && sineCycleDuration.y > 0.0001f) {
        curOffset.y += Sway(curTime, sineScale.y, sineCycleDuration.y);
    }
    // The vector is read back first so that the tiling in x and y survives the write.
    const engine::Vector4 current = material.GetVector(propId);
    material.SetVector(propId, {current.x, current.y, curOffset.x, curOffset.y});
}

void WaterMaterialAnimation::OnInitComponent() {
    ComponentBase::OnInitComponent();
    if (!autoGetMaterial) {
        // Leaves the component disabled until an owner supplies a material.
        SetTargetMaterial(nullptr);
        return;
    }
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    SetTargetMaterial(useSharedMaterial ? renderer->sharedMaterial() : renderer->material());
}

void WaterMaterialAnimation::SetTargetMaterial(std::shared_ptr<engine::Material> mat) {
    targetMat = std::move(mat);
    const bool present = targetMat != nullptr;
    // Ids are resolved only here, so a later change of propName needs another call. curTime is
    // kept, so a new material continues from the same point of the flow.
    layer0.propId = present ? engine::Material::PropertyToID(layer0.propName) : 0;
    layer1.propId = present ? engine::Material::PropertyToID(layer1.propName) : 0;
    SetEnabled(present);
}

void WaterMaterialAnimation::Animate() {
    if (!targetMat) return;
    const float dt = engine::Time::deltaTime();
    layer0.Advance(dt, *targetMat);
    layer1.Advance(dt, *targetMat);
}

void WaterMaterialAnimation::Update() {
    if (!fixedUpdate) Animate();
}

void WaterMaterialAnimation::FixedUpdate() {
    if (fixedUpdate) Animate();
}

}  // namespace OrvexGameUtils
