#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/GameplayMode.h"

namespace Stackfall::UI {

// The offer after the human racer died: a video brings it back into the paused match, or the offer runs
// out on real time (the game's is frozen) and the match ends as a loss.
class RespawnScreen : public engine::Cloneable<RespawnScreen, GameplayMode::SubState> {
public:
    std::shared_ptr<const engine::AudioClip> lossSound;
    engine::Ref<OrvexGameUtils::UniversalText> levelLabel;
    engine::Ref<engine::Image> countDownBar;
    float countDownLength = 20.0f;
    float countDownElapsed = 0.0f;
    bool countDownActive = false;

    void CustomStart(OrvexGameUtils::AppState* parentState);
    // Counts the screen's starts and exits, so that late continuations of an earlier run do nothing.
    unsigned runId() const { return runId_; }
    // Does nothing while its video runs; a failed video leaves the count-down stopped.
    void OnRespawnPressed();
    void RespawnPlayer();
    // The decline button: the match ends as a loss.
    void OnRetryPressed();
    void OnExitPressed();
    void ExitToMapScreen();

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
    void OnUpdateState() override;

private:
    bool Busy() const { return leaving_ || respawnVideoPending_ || !IsRunning(); }
    void OnRespawnVideoFailed() { respawnVideoPending_ = false; }
    void EndMatchWithoutWinner();

    unsigned runId_ = 0;
    bool leaving_ = false;
    bool respawnVideoPending_ = false;
};

}  // namespace Stackfall::UI
