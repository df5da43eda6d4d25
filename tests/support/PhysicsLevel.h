#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class CapsuleCollider;
class GameObject;
}  // namespace engine

namespace stackfall_test {

// A level-sized physics world, the one the physics benchmarks step and the determinism test repeats:
// floor tiles, kinematic bricks with trigger volumes lying on them, and velocity-driven racer capsules
// (each with a RacerProbe) running circles through the bricks. The placements are public so that a world
// built on the library alone can copy them.
class PhysicsLevel {
public:
    static constexpr int TILE_COUNT = 200;
    static constexpr int BRICK_COUNT = 300;
    static constexpr int RACER_COUNT = 8;
    static constexpr float STEP = 0.02f;
    static inline const engine::Vector3 TILE_SIZE{3.0f, 1.0f, 3.0f};
    static inline const engine::Vector3 BRICK_SIZE{0.4f, 0.2f, 0.6f};
    static constexpr float RACER_RADIUS = 0.3f;
    static constexpr float RACER_HEIGHT = 1.8f;

    static engine::Vector3 TilePosition(int i);
    static engine::Vector3 BrickPosition(int i);
    static engine::Vector3 RacerPosition(int i);
    static float RacerStartAngle(int i) { return static_cast<float>(i); }

    // Builds the world in the current runtime's active scene.
    static void Build();
    // Makes the object a racer's body: an upright capsule standing on the object's origin, dynamic, without
    // gravity and with rotation locked.
    static engine::CapsuleCollider* AddRunnerBody(engine::GameObject& go, float radius, float height);
};

}  // namespace stackfall_test
