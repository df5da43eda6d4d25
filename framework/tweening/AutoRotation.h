#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace OrvexGameUtils {

// Spins its object about its local axes at a constant speed of game time.
class AutoRotation : public engine::Cloneable<AutoRotation, engine::Behaviour> {
public:
    engine::Vector3 rotationSpeed = {0.0f, 0.0f, 360.0f};  // degrees per second
    bool fixedUpdate = false;
    // The local rotation when last enabled.
    engine::Quaternion initialRotation;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Turn();
};

}  // namespace OrvexGameUtils
