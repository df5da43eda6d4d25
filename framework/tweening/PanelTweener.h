#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/tweening/Tweener.h"

namespace OrvexGameUtils {

// Slides an interface panel by whole canvas sizes: endVal (1, 0, 0) is one canvas width to the right,
// (0, -1, 0) one canvas height down, zero its resting place; z is ignored. Both corner offsets are set to
// the same shift, so the panel keeps the size of its anchor area.
class PanelTweener : public engine::Cloneable<PanelTweener, Tweener<engine::Vector3>> {
public:
    engine::Ref<engine::RectTransform> rectTr;
    engine::Ref<engine::Canvas> rootCanvas;
    engine::Vector3 startOffset;

    void Apply(float t) override;
    void OnStart(const engine::Vector3& targetVal) override;

protected:
    void OnInitComponent() override;
};

}  // namespace OrvexGameUtils
