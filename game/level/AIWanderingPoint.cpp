#include "game/level/AIWanderingPoint.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Stackfall {

void AIWanderingPoint::OnInitComponent() { tr = transform(); }

engine::Vector3 AIWanderingPoint::centre() {
    InitComponent();
    return tr ? tr->position() : transform()->position();
}

// Racers sent to one point spread over its area instead of piling onto its centre.
engine::Vector3 AIWanderingPoint::GetRandomPointInside() {
    const engine::Vector3 at = centre();
    const engine::Vector2 offset = engine::Random::insideUnitCircle() * rad;
    return {at.x + offset.x, at.y, at.z + offset.y};
}

bool AIWanderingPoint::IsPointInside(const engine::Vector3& pos) {
    const engine::Vector3 at = centre();
    if (std::fabs(pos.y - at.y) > height) return false;
    const float dx = pos.x - at.x;
    const float dz = pos.z - at.z;
    return dx * dx + dz * dz <= rad * rad;
}

}  // namespace Stackfall
