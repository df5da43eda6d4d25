/*
 * Runs a waiting state that shows its object while active and polls the back key each update. A
 * press hands control to the stored failure callback and then, if autoClose is set, ends the
 * state.
 */
#include "game/ads/VideoAdLoader.h"

#include <utility>

#include "engine/input/Input.h"
#include "framework/GameObjectUtils.h"

namespace Stackfall {

void VideoAdLoader::CustomStart(OrvexGameUtils::AppState* parentState, Callback onSuccess,
                                Callback onFailure) {
    // Both callbacks are stored before the state starts, so they are in place when the start hooks
    // run.
    this->onSuccess = std::move(onSuccess);
    this->onFailure = std::move(onFailure);
    StartAsSubOrStandalone(this, parentState);
}

void VideoAdLoader::OnInitComponent() {
    GameAppState::OnInitComponent();
    // An action that is already assigned is kept; otherwise the object's own is used or a new one
    // added.
    if (!delayedAction) {
        delayedAction =
            OrvexGameUtils::GameObjectUtils::GetOrAddComponent<OrvexGameUtils::DelayedAction>(gameObject());
    }
}

void VideoAdLoader::OnStartState(OrvexGameUtils::AppState* parentState) {
    GameAppState::OnStartState(parentState);
    gameObject()->SetActive(true);
}

void VideoAdLoader::OnExitState() {
    gameObject()->SetActive(false);
    GameAppState::OnExitState();
}

void VideoAdLoader::OnUpdateState() {
    GameAppState::OnUpdateState();
    if (engine::Input::backKeyDown()) GoBack();
}

void VideoAdLoader::GoBack() {
    // Taken out first, so a second press finds nothing to call and the callback may start this screen anew.
    Callback failure = std::move(onFailure);
    onFailure = nullptr;
    if (failure) failure();
    // With autoClose off, the default, the screen stays up until something else ends the state.
    if (autoClose) EndState();
}

}  // namespace Stackfall
