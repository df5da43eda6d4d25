/*
 * Turns a contact result into a replacement displacement; weight scales both contact cases, while
 * without contact originalDelta comes back whole, whatever the weight.
 */
#include "framework/math/CollisionData.h"

namespace OrvexGameUtils {

engine::Vector3 CollisionData::CalcFinalOffset(const engine::Vector3& originalDelta, float weight) const {
    switch (type) {
        case CollisionType::AtStart:
            return normal * penetration * weight;
        case CollisionType::MidWay:
            return originalDelta * (t * weight);
        case CollisionType::None:
            break;
    }
    return originalDelta;
}

}  // namespace OrvexGameUtils
