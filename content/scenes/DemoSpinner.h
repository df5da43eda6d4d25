#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/math/Vector3.h"

namespace Stackfall {

// Keeps the demo's shapes moving: a turn about its own vertical axis and, when given a radius, a circle
// round a centre.
class DemoSpinner : public engine::Cloneable<DemoSpinner, engine::Behaviour> {
public:
    float spinDegreesPerSecond = 45.0f;
    float orbitRadius = 0.0f;
    float orbitDegreesPerSecond = 60.0f;
    engine::Vector3 orbitCentre;

    void Update() override;

private:
    float orbitAngle_ = 0.0f;
};

}  // namespace Stackfall
