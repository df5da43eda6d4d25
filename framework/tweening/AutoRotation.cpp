/*
 * Adds a small turn to the local rotation on each step, from Update or from FixedUpdate as the
 * flag selects.
 */
#include "framework/tweening/AutoRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace OrvexGameUtils {

void AutoRotation::OnEnable() {
    initialRotation = transform()->localRotation();
}

void AutoRotation::Turn() {
    engine::Transform* tr = transform();
    // Multiplying on the right turns about the object's own axes; 360 degrees per second over 0.02
    // s gives a step of 7.2 degrees.
    tr->SetLocalRotation(tr->localRotation() *
                         engine::Quaternion::Euler(rotationSpeed * engine::Time::deltaTime()));
}

void AutoRotation::Update() {
    if (!fixedUpdate) Turn();
}

void AutoRotation::FixedUpdate() {
    if (fixedUpdate) Turn();
}

}  // namespace OrvexGameUtils
