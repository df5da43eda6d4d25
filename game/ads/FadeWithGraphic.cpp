/*
 * Copies the source graphic's current alpha to the group, leaving the group untouched while either
 * reference is empty.
 */
#include "game/ads/FadeWithGraphic.h"

namespace Stackfall::UI {

void FadeWithGraphic::Follow() {
    engine::Graphic* graphic = source.Get();
    engine::CanvasGroup* target = group.Get();
    if (graphic && target) target->SetAlpha(graphic->color().a);
}

}  // namespace Stackfall::UI
