#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/tweening/Tweener.h"

namespace OrvexGameUtils {

// Turns its own transform through Euler angles in degrees, component by component and without wrapping:
// from 350 to 10 it turns back through 180, and several full turns can be animated.
class EulerTweener : public engine::Cloneable<EulerTweener, Tweener<engine::Vector3>> {
public:
    engine::Ref<engine::Transform> tr;
    bool worldSpace = false;

    void Apply(float t) override;
    void OnStart(const engine::Vector3& targetVal) override;

protected:
    void OnInitComponent() override;
};

}  // namespace OrvexGameUtils
