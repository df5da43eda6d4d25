/*
 * Turns the object about the world's vertical axis by frame time, then sets it on a horizontal
 * circle at an accumulated angle, keeping its current height.
 */
#include "content/scenes/DemoSpinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Stackfall {

void DemoSpinner::Update() {
    const float dt = engine::Time::deltaTime();
    transform()->Rotate({0.0f, spinDegreesPerSecond * dt, 0.0f}, engine::Space::World);
    // A zero or negative radius means spinning in place, so the position stays untouched.
    if (orbitRadius <= 0.0f) return;
    orbitAngle_ += orbitDegreesPerSecond * dt;
    const float a = orbitAngle_ * engine::Mathf::Deg2Rad;
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({orbitCentre.x + orbitRadius * engine::Mathf::Sin(a), p.y,
                              orbitCentre.z + orbitRadius * engine::Mathf::Cos(a)});
}

}  // namespace Stackfall
