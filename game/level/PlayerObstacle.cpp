/*
 * Runs the cycle of an obstacle: Spawn arms it, a racer entering the trigger leads to Activate,
 * and pickedUp bars a second activation until the next Spawn. Derived kinds supply the effect
 * through OnActivated and can use ShowArmed, ShowSpent and PlaySound for the look and the sound.
 */
#include "game/level/PlayerObstacle.h"

#include "engine/core/GameObject.h"

namespace Stackfall {

void PlayerObstacle::OnInitComponent() {
    // Inactive ones too: the obstacle is authored armed-off and only its spawn turns the cut-out on.
    if (!navObastacle) navObastacle = GetComponentInChildren<engine::NavMeshObstacle>(true);
    if (!soundSource) soundSource = GetComponentInChildren<engine::AudioSource>(true);
}

void PlayerObstacle::Spawn() {
    InitComponent();
    gameObject()->SetActive(true);
    if (navObastacle) navObastacle->SetEnabled(true);
    pickedUp = false;
    if (triggerCollider) triggerCollider->SetEnabled(true);
}

bool PlayerObstacle::CanBeActivated(PlayerCharacter* player) { return !pickedUp; }

void PlayerObstacle::Activate(PlayerCharacter* player) {
    if (!CanBeActivated(player)) return;
    // Set before OnActivated runs, so an activation started from inside that hook is refused.
    pickedUp = true;
    if (navObastacle) navObastacle->SetEnabled(false);
    OnActivated(player);
}

// Leaves pickedUp as it is; Spawn is what shows the object and arms it again.
void PlayerObstacle::Hide() { gameObject()->SetActive(false); }

void PlayerObstacle::PlaySound(const AudioClipPtr& clip) {
    engine::AudioSource* source = soundSource.Get();
    if (!clip || !source) return;
    // A sound still playing is cut off before the clip is swapped.
    source->Stop();
    source->clip = clip;
    source->Play();
}

void PlayerObstacle::ShowArmed(OrvexGameUtils::ScaleTweener* scaleTweener, engine::GameObject* goneOffFx,
                               engine::GameObject* defusedFx) {
    if (scaleTweener) scaleTweener->TweenFromTo(0.0f, 1.0f, GROW_TIME);
    if (goneOffFx) goneOffFx->SetActive(false);
    if (defusedFx) defusedFx->SetActive(false);
}

void PlayerObstacle::ShowSpent(OrvexGameUtils::ScaleTweener* scaleTweener, engine::GameObject* fx,
                               const AudioClipPtr& sound) {
    if (fx) fx->SetActive(true);
    if (scaleTweener) scaleTweener->TweenFromTo(1.0f, 0.0f, GROW_TIME);
    PlaySound(sound);
}

void PlayerObstacle::OnPlayerTriggerEntry(PlayerCharacter* player) {
    if (player) Activate(player);
}

}  // namespace Stackfall
