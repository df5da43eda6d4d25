#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/Tweening.h"

namespace OrvexGameUtils {

// Two captured local poses of its own transform, for owners that animate between them themselves; it has no
// animation step of its own.
class PoseTweener : public engine::Cloneable<PoseTweener, ComponentBase> {
public:
    // Local position, Euler angles and scale of one transform.
    class Pose {
    public:
        engine::Ref<engine::Transform> tr;
        engine::Vector3 pos;
        engine::Vector3 euler;
        engine::Vector3 scl = engine::Vector3::one();

        void Init(engine::Transform* transform) { tr = transform; }
        void Capture();
        // Position, then Euler angles, then scale; nothing without a transform.
        void Apply() const;
    };

    bool posOn = true;
    bool rotOn = true;
    bool sclOn = true;
    Tweening::TweeningMode mode = Tweening::TweeningMode::Fast;
    float duration = 1.0f;
    bool fixedUpdate = true;
    float elapsed = 0.0f;
    float nt = 0.0f;
    Pose startPose;
    Pose endPose;

protected:
    void OnInitComponent() override;
};

}  // namespace OrvexGameUtils
