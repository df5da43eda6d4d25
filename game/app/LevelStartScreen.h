#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/tweening/ColorTweener.h"
#include "game/app/GameplayMode.h"

namespace Stackfall::UI {

// Shown over a readied level until the player taps: the tap fades the screen out and begins the match.
class LevelStartScreen : public engine::Cloneable<LevelStartScreen, GameplayMode::SubState> {
public:
    engine::Ref<OrvexGameUtils::ColorTweener> bgTweener;
    engine::Ref<engine::Text> levelLabel;

    void CustomStart(OrvexGameUtils::AppState* parentState);
    // The tap. Further taps while the screen fades out do nothing.
    void OnStartMatchPressed();
    void StartMatch();
    void OnBackPressed();
    bool starting() const { return starting_; }
    unsigned runId() const { return runId_; }

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    unsigned runId_ = 0;
    bool starting_ = false;
};

}  // namespace Stackfall::UI
