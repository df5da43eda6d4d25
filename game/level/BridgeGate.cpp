/*
 * Switches a passage between shut and open by flipping two colliders and two lists of scene
 * elements in opposite directions. Initialisation ends in the shut state, and Close restores it so
 * that the gate can open again. The isOpen_ flag separates the first Open, with its colour, sound
 * and events, from repeated calls that only pass another racer through.
 */
#include "game/level/BridgeGate.h"

#include "game/level/LevelFloor.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerCommanderBase.h"

namespace Stackfall {
namespace {

void SetAllActive(const std::vector<engine::Ref<engine::Transform>>& elements, bool active) {
    for (const engine::Ref<engine::Transform>& element : elements) {
        if (element) element->gameObject()->SetActive(active);
    }
}

void SetColliderEnabled(const engine::Ref<engine::Collider>& collider, bool on) {
    if (collider) collider->SetEnabled(on);
}

}  // namespace

void BridgeGate::OnInitComponent() {
    isOpen_ = false;
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource && openClip) {
        engine::AudioSource* added = gameObject()->AddComponent<engine::AudioSource>();
        added->playOnAwake = false;
        audioSource = added;
    }
    // Close calls InitComponent again, so the base class must already count this component as
    // initialised here, or the two would recurse without end.
    Close();
}

void BridgeGate::Close() {
    InitComponent();
    isOpen_ = false;
    SetColliderEnabled(gateBlockingCollider, true);
    SetColliderEnabled(gatePortalTrigger, false);
    ShowBlockingElems(true);
    if (colorTweener) colorTweener->TweenTo(engine::Color::white());
}

void BridgeGate::Open(PlayerCharacter* player) {
    InitComponent();
    SetColliderEnabled(gateBlockingCollider, false);
    SetColliderEnabled(gatePortalTrigger, true);
    if (player && targetLevelFloor) player->EnterLevelFloor(targetLevelFloor.Get());
    // Runs once until the next Close: a second racer still changes floor above and reaches
    // OnGateEntered below, but does not recolour the gate. Listeners of onOpen still read isOpen()
    // as false, while OnGateOpened sees true.
    if (!isOpen_) {
        if (player && colorTweener) colorTweener->TweenTo(player->color);
        ShowBlockingElems(false);
        if (audioSource && openClip) {
            audioSource->clip = openClip;
            audioSource->loop = false;
            audioSource->Play();
        }
        onOpen.Raise();
        isOpen_ = true;
        if (player) player->OnGateOpened(this);
    }
    if (player && player->commander) player->commander->OnGateEntered(this);
}

void BridgeGate::SetColor(const engine::Color& c) {
    if (colorTweener) colorTweener->TweenTo(c);
}

void BridgeGate::ShowBlockingElems(bool show) {
    SetAllActive(elementsToHideWhenOpen, show);
    SetAllActive(elementsToActivateWhenOpen, !show);
}

}  // namespace Stackfall
