#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector: a force or an acceleration over the next step, or an instant
// impulse or change of velocity.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
