#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/tweening/Tweener.h"

namespace OrvexGameUtils {

// Turns its own transform along the shorter arc; overshooting curves are clamped at the end rotation.
class RotationTweener : public engine::Cloneable<RotationTweener, Tweener<engine::Quaternion>> {
public:
    engine::Ref<engine::Transform> tr;
    bool worldSpace = false;

    void Apply(float t) override;
    void OnStart(const engine::Quaternion& targetVal) override;

protected:
    void OnInitComponent() override;
};

}  // namespace OrvexGameUtils
