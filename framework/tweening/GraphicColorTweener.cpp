/*
 * Blends from the graphic's colour at the start of the tween to endVal and writes only the
 * channels that the base class flags select.
 */
#include "framework/tweening/GraphicColorTweener.h"

namespace OrvexGameUtils {

void GraphicColorTweener::OnInitComponent() {
    ColorTweener::OnInitComponent();
    if (!targetGraphic) targetGraphic = GetComponentInChildren<engine::Graphic>(true);
}

void GraphicColorTweener::OnStart(const engine::Color& targetVal) {
    if (engine::Graphic* graphic = targetGraphic.Get()) startColor = graphic->color();
}

void GraphicColorTweener::Apply(float t) {
    engine::Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    // The current colour is read anew on each step, so a channel this tween does not drive keeps
    // what other code gives it meanwhile.
    graphic->SetColor(FilterColor(graphic->color(), engine::Color::Lerp(startColor, endVal, t)));
}

}  // namespace OrvexGameUtils
