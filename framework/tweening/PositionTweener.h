#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/tweening/Tweener.h"

namespace OrvexGameUtils {

// Moves its own transform, in local space unless worldSpace; extrapolates with curves that overshoot.
class PositionTweener : public engine::Cloneable<PositionTweener, Tweener<engine::Vector3>> {
public:
    engine::Ref<engine::Transform> tr;
    bool worldSpace = false;

    void Apply(float t) override;
    void OnStart(const engine::Vector3& targetVal) override;

protected:
    void OnInitComponent() override;
};

}  // namespace OrvexGameUtils
