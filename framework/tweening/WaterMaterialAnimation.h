#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Cloneable.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// Scrolls two texture layers of a water material: each layer's offset flows at a constant speed, plus an
// optional sine sway per axis. Runs only while it has a material.
class WaterMaterialAnimation : public engine::Cloneable<WaterMaterialAnimation, ComponentBase> {
public:
    struct LayerAnimationConfig {
        LayerAnimationConfig() = default;
        explicit LayerAnimationConfig(std::string property) : propName(std::move(property)) {}

        // A texture scale-and-offset property: (tiling x, tiling y, offset x, offset y).
        std::string propName;
        engine::Vector2 flowSpeed;  // texture units per second
        engine::Vector2 sineScale;
        engine::Vector2 sineCycleDuration = {4.0f, 4.0f};  // seconds
        engine::Vector2 curOffset;
        float curTime = 0.0f;
        int propId = 0;  // 0: no property

        void Advance(float dt, engine::Material& material);
    };

    // Take the material of the mesh renderer on the same object.
    bool autoGetMaterial = true;
    // Animate the material all its users share rather than a private copy.
    bool useSharedMaterial = true;
    LayerAnimationConfig layer0{"_BumpMap_ST"};
    LayerAnimationConfig layer1{"_DetailNormalMap_ST"};
    std::shared_ptr<engine::Material> targetMat;
    bool fixedUpdate = false;

    void SetTargetMaterial(std::shared_ptr<engine::Material> mat);

    void Update() override;
    void FixedUpdate() override;

protected:
    void OnInitComponent() override;

private:
    void Animate();
};

}  // namespace OrvexGameUtils
