#include "game/app/PlayerStateIndicator.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/racers/EffectState.h"

namespace Stackfall::UI {

void PlayerStateIndicator::Sync(const EffectState* effectState) {
    const bool running = effectState && effectState->active;
    // Activation walks the subtree, so it is asked for only on a change.
    if (gameObject()->activeSelf() != running) gameObject()->SetActive(running);
    if (!running) return;
    engine::GameObject* bar = barObject.Get();
    if (!bar) return;
    const float t = std::clamp(effectState->nt(), 0.0f, 1.0f);
    if (move) bar->transform()->SetLocalPosition(engine::Vector3::Lerp(barPosStart, barPosEnd, t));
    if (scale) bar->transform()->SetLocalScale(engine::Vector3::Lerp(barScaleStart, barScaleEnd, t));
}

}  // namespace Stackfall::UI
