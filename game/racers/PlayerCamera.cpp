#include "game/racers/PlayerCamera.h"

#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void PlayerCamera::OnInitComponent() {
    ComponentBase::OnInitComponent();
    cam = GetComponent<engine::Camera>();
    camTweener = GetComponent<OrvexGameUtils::CameraTweener>();
    if (!camTweener) {
        auto* tweener = gameObject()->AddComponent<OrvexGameUtils::CameraTweener>();
        tweener->duration = 1.5f;
        tweener->mode = OrvexGameUtils::Tweening::TweeningMode::Smooth;
        camTweener = tweener;
    }
    camTweener->InitComponent();
    ResetState();
}

void PlayerCamera::OnEnableComponent() {
    ComponentBase::OnEnableComponent();
    ResetState();
}

void PlayerCamera::ResetState() {}
void PlayerCamera::EnterGameplayMode() {}
void PlayerCamera::EnterPodiumMode(engine::Camera*, float) {}
void PlayerCamera::BlendToGameplayTarget(bool) {}
void PlayerCamera::UpdateCam() {}
void PlayerCamera::SnapToTarget() { BlendToGameplayTarget(true); }
std::vector<std::string> PlayerCamera::ValidateSettings() const { return {}; }
void PlayerCamera::FixedUpdate() { UpdateCam(); }

}  // namespace Stackfall
