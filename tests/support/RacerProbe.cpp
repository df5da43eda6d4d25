/*
 * Runs a racer's queries and steering in each fixed step; it needs a Rigidbody on the same object.
 */
#include "support/RacerProbe.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace stackfall_test {

using engine::Vector3;

void RacerProbe::FixedUpdate() {
    const Vector3 feet = transform()->position();
    // The sphere's lowest point starts 0.45 - 0.25 = 0.2 above the feet and can reach 0.2 below;
    // ignoring triggers keeps bricks from counting as ground.
    engine::Physics::SphereCast(feet + Vector3(0, 0.45f, 0), 0.25f, Vector3::down(), hit, 0.4f, 0xFFFF,
                                engine::QueryTriggerInteraction::Ignore);
    // Bricks are triggers, so this query has to include them.
    found = engine::Physics::OverlapSphereNonAlloc(feet, 1.2f, bricks, 1u << PICKABLE_LAYER,
                                                   engine::QueryTriggerInteraction::Collide);
    angle += TURN_PER_STEP;
    GetComponent<engine::Rigidbody>()->SetVelocity(
        Vector3(engine::Mathf::Cos(angle), 0, engine::Mathf::Sin(angle)) * SPEED);
}

}  // namespace stackfall_test
