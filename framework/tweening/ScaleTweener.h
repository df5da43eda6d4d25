#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/tweening/Tweener.h"

namespace OrvexGameUtils {

// Scales its own transform (local scale). No component ever reaches 0, which would make the transform
// singular: values within MIN_SCALE of 0 are held at MIN_SCALE with their sign.
class ScaleTweener : public engine::Cloneable<ScaleTweener, Tweener<engine::Vector3>> {
public:
    static constexpr float MIN_SCALE = 1e-5f;

    engine::Ref<engine::Transform> tr;

    using Tweener<engine::Vector3>::TweenTo;
    using Tweener<engine::Vector3>::TweenFromTo;
    // Uniform-scale shortcuts.
    void TweenTo(float s, float newDuration, Callback endCallback = nullptr);
    void TweenTo(float s, Callback endCallback = nullptr);
    void TweenFromTo(float fromVal, float toVal, float newDuration, Callback endCallback = nullptr,
                     float startDelay = 0.0f);
    void TweenFromTo(float fromVal, float toVal, Callback endCallback = nullptr, float startDelay = 0.0f);

    void Apply(float t) override;
    void OnStart(const engine::Vector3& targetVal) override;

protected:
    void OnInitComponent() override;

private:
    static float KeepAwayFromZero(float s);
};

}  // namespace OrvexGameUtils
