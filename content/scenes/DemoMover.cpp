/*
 * Moves its object across the floor each frame by the input axes, speed and frame time, leaving
 * its height alone.
 */
#include "content/scenes/DemoMover.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace Stackfall {

void DemoMover::Update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 p = transform()->position();
    const float x = p.x + engine::Input::GetAxis("Horizontal") * speed * dt;
    const float z = p.z + engine::Input::GetAxis("Vertical") * speed * dt;
    // Each axis is clamped by itself, so an object at one edge can still slide along it.
    transform()->SetPosition({engine::Mathf::Clamp(x, -areaHalfSize, areaHalfSize), p.y,
                              engine::Mathf::Clamp(z, -areaHalfSize, areaHalfSize)});
}

}  // namespace Stackfall
