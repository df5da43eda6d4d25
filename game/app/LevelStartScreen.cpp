/*
 * Holds the match back until the tap, then fades the background, ends this state and tells the
 * level to begin, in that order. starting_ covers the time between tap and end, and blocks both a
 * second tap and the back button. runId_ changes at start and at exit, so a number read during one
 * run no longer fits after it.
 */
#include "game/app/LevelStartScreen.h"

#include "game/app/GameApp.h"
#include "game/app/ScreenContinuation.h"
#include "game/level/Level.h"

namespace Stackfall::UI {

void LevelStartScreen::CustomStart(OrvexGameUtils::AppState* parentState) {
    StartAsSubOrStandalone(this, parentState);
}

void LevelStartScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    SubState::OnStartState(parentState);
    ++runId_;
    starting_ = false;
    if (OrvexGameUtils::ColorTweener* bg = bgTweener.Get()) bg->ResetAlphaTo(1.0f);
    GameplayMode* mode = gameplay();
    if (levelLabel && mode && mode->levelDesc()) levelLabel->SetText(mode->GetCurLevelLabel());
}

void LevelStartScreen::OnExitState() {
    ++runId_;
    starting_ = false;
    SubState::OnExitState();
}

void LevelStartScreen::OnStartMatchPressed() {
    if (starting_ || !IsRunning()) return;
    starting_ = true;
    if (GameApp* app = game()) app->PlayConfirmSound();
    OrvexGameUtils::ColorTweener* bg = bgTweener.Get();
    // Without a background there is no fade to wait for, so the match begins within the tap.
    if (!bg) {
        StartMatch();
        return;
    }
    bg->TweenAlphaTo(0.0f, ScreenContinuation::Bind(this, &LevelStartScreen::StartMatch));
}

void LevelStartScreen::StartMatch() {
    // The level is taken before the screen ends: ending may be what lets the mode go.
    engine::Ref<Level> level(gameplay() ? gameplay()->level() : nullptr);
    EndState();
    if (level) level->BeginMatch();
}

void LevelStartScreen::OnBackPressed() {
    // Once the fade runs the match is about to begin, so going back to the map is no longer
    // possible.
    if (starting_) return;
    if (GameplayMode* mode = gameplay()) mode->GetBackToMapScreen();
}

}  // namespace Stackfall::UI
