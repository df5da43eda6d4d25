#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/GameplayMode.h"

namespace Stackfall::UI {

// The lost match: try again, skip the level for a video, or leave to the map.
class LossScreen : public engine::Cloneable<LossScreen, GameplayMode::SubState> {
public:
    std::shared_ptr<const engine::AudioClip> lossSound;
    engine::Ref<OrvexGameUtils::UniversalText> levelLabel;

    void CustomStart(OrvexGameUtils::AppState* parentState);
    // Counts the screen's starts and exits, so that late continuations of an earlier run do nothing.
    unsigned runId() const { return runId_; }
    // Retry and exit leave the screen; once either was pressed, every button does nothing.
    void OnRetryPressed();
    void OnExitPressed();
    void ExitToMapScreen();
    // Does nothing while its video runs; a failed video lets the player try again.
    void OnSkipLevelPressed();
    void SkipLevel();
    bool leaving() const { return leaving_; }

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    bool Busy() const { return leaving_ || skipVideoPending_ || !IsRunning(); }
    void RestartLevel();
    void GetBackToMapScreen();
    void OnSkipVideoFailed() { skipVideoPending_ = false; }

    unsigned runId_ = 0;
    bool leaving_ = false;
    bool skipVideoPending_ = false;
};

}  // namespace Stackfall::UI
