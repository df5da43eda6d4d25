#include "game/level/AIWanderingPoint.h"

#include <cmath>

namespace Stackfall {

void AIWanderingPoint::OnInitComponent() { tr = transform(); }

engine::Vector3 AIWanderingPoint::centre() {
    InitComponent();
    return tr ? tr->position() : transform()->position();
}

// The area's centre: wandering racers walk to it and stand there.
engine::Vector3 AIWanderingPoint::GetRandomPointInside() { return centre(); }

bool AIWanderingPoint::IsPointInside(const engine::Vector3& pos) {
    const engine::Vector3 at = centre();
    if (std::fabs(pos.y - at.y) > height) return false;
    const float dx = pos.x - at.x;
    const float dz = pos.z - at.z;
    return dx * dx + dz * dz <= rad * rad;
}

}  // namespace Stackfall
