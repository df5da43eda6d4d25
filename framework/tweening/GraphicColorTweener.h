#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "framework/tweening/ColorTweener.h"

namespace OrvexGameUtils {

// Tweens the colour of an interface graphic: the one set, else the first in the object or below it.
class GraphicColorTweener : public engine::Cloneable<GraphicColorTweener, ColorTweener> {
public:
    engine::Color startColor;
    engine::Ref<engine::Graphic> targetGraphic;

    void Apply(float t) override;
    void OnStart(const engine::Color& targetVal) override;

protected:
    void OnInitComponent() override;
};

}  // namespace OrvexGameUtils
