#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/tweening/ColorTweener.h"

namespace OrvexGameUtils {

// Fades a canvas group to the target colour's alpha; the colour channels and the affect switches play no
// part.
class CanvasGroupTweener : public engine::Cloneable<CanvasGroupTweener, ColorTweener> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float startAlpha = 0.0f;

    void Apply(float t) override;
    void OnStart(const engine::Color& targetVal) override;

protected:
    void OnInitComponent() override;
};

}  // namespace OrvexGameUtils
