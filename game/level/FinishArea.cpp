/*
 * Sets up the finish's trigger box, reusing a collider or adding one, and passes each non-null
 * racer that enters to the hook.
 */
#include "game/level/FinishArea.h"

#include "game/level/GameLayers.h"

namespace Stackfall {

void FinishArea::OnInitComponent() {
    if (!triggerBox) triggerBox = GetComponent<engine::BoxCollider>();
    if (!triggerBox) triggerBox = gameObject()->AddComponent<engine::BoxCollider>();
    triggerBox->SetIsTrigger(true);
    triggerBox->SetSize(size);
    // A height of 3 puts the centre at 1.5.
    triggerBox->SetCenter({0.0f, size.y * 0.5f, 0.0f});
    gameObject()->SetLayer(GameLayers::TRIGGER_VOLUME);
}

void FinishArea::OnPlayerTriggerEntry(PlayerCharacter* player) {
    if (player) OnFinishAreaEntered(player);
}

}  // namespace Stackfall
