#include "game/level/AIWanderingPoint.h"

#include <cmath>

namespace Stackfall {

void AIWanderingPoint::OnInitComponent() { tr = transform(); }

engine::Vector3 AIWanderingPoint::GetRandomPointInside() {
    InitComponent();
    return tr ? tr->position() : transform()->position();
}

bool AIWanderingPoint::IsPointInside(const engine::Vector3& pos) {
    engine::Vector3 centre = GetRandomPointInside();
    if (std::fabs(pos.y - centre.y) > height) return false;
    float dx = pos.x - centre.x;
    float dz = pos.z - centre.z;
    return dx * dx + dz * dz <= rad * rad;
}

}  // namespace Stackfall
