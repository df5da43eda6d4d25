/*
 * Runs the offer made after a loss: a count-down on unscaled time goes against the respawn,
 * decline and exit buttons, and whichever comes first stops it. The flags leaving_ and
 * respawnVideoPending_ feed Busy(), which the button handlers check before acting. Callbacks
 * handed to the mode are bound through ScreenContinuation, so they act only in the run that asked
 * for them.
 */
#include "game/app/RespawnScreen.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/app/GameApp.h"
#include "game/app/MatchScreenEvents.h"
#include "game/app/ScreenContinuation.h"
#include "game/level/Level.h"

namespace Stackfall::UI {

void RespawnScreen::CustomStart(OrvexGameUtils::AppState* parentState) {
    StartAsSubOrStandalone(this, parentState);
}

void RespawnScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    SubState::OnStartState(parentState);
    ++runId_;
    leaving_ = false;
    respawnVideoPending_ = false;
    if (GameApp* app = game()) app->PlaySystemSoundEffect(lossSound);
    if (levelLabel && gameplay()) levelLabel->SetText(gameplay()->GetCurLevelLabel());
    countDownActive = true;
    countDownElapsed = 0.0f;
    if (countDownBar) countDownBar->SetFillAmount(0.0f);
}

void RespawnScreen::OnExitState() {
    ++runId_;
    countDownActive = false;
    SubState::OnExitState();
}

void RespawnScreen::OnUpdateState() {
    if (countDownActive) {
        countDownElapsed += engine::Time::unscaledDeltaTime();
        if (countDownElapsed > countDownLength) {
            // Cleared before the match ends, so the time-out fires once even if the screen keeps
            // running.
            countDownActive = false;
            if (countDownBar) countDownBar->SetFillAmount(1.0f);
            EndMatchWithoutWinner();
        }
    }
    // Ending the match may have replaced this screen already.
    if (!IsRunning()) return;
    // With a length of 20, 5 elapsed seconds fill the bar to 0.25. The length test avoids a
    // division by zero, and the clamp holds the last frame's overshoot at 1.
    if (countDownBar && countDownLength > 0.0f)
        countDownBar->SetFillAmount(std::clamp(countDownElapsed / countDownLength, 0.0f, 1.0f));
    SubState::OnUpdateState();
}

void RespawnScreen::EndMatchWithoutWinner() {
    leaving_ = true;
    GameplayMode* mode = gameplay();
    if (Level* level = mode ? mode->level() : nullptr) level->EndLevel(nullptr);
}

void RespawnScreen::OnRespawnPressed() {
    if (Busy()) return;
    if (GameApp* app = game()) app->PlayConfirmSound();
    countDownActive = false;
    GameplayMode* mode = gameplay();
    // With no mode to show a video, the respawn goes ahead at once.
    if (!mode) {
        RespawnPlayer();
        return;
    }
    // Set before the request, so that a callback arriving inside the call can clear it; set
    // afterwards, it would undo that clearing.
    respawnVideoPending_ = true;
    mode->WatchRewardedVideoAd(this, ScreenContinuation::Bind(this, &RespawnScreen::RespawnPlayer),
                               ScreenContinuation::Bind(this, &RespawnScreen::OnRespawnVideoFailed));
    // A request the mode turned down (another advert was under way) left nothing to wait for.
    if (!IsSubStateRunning()) respawnVideoPending_ = false;
}

void RespawnScreen::RespawnPlayer() {
    respawnVideoPending_ = false;
    leaving_ = true;
    MatchScreenEvents::Send(game(), gameplay(), GameApp::Basic, "GameOver - Respawn");
    countDownActive = false;
    // Held across EndState, so that the level can still be reached through the mode once this
    // screen has ended.
    engine::Ref<GameplayMode> mode(gameplay());
    EndState();
    if (Level* level = mode ? mode->level() : nullptr) level->RespawnLocalPlayerAndContinue();
}

void RespawnScreen::OnRetryPressed() {
    if (Busy()) return;
    if (GameApp* app = game()) app->PlayConfirmSound();
    MatchScreenEvents::Send(game(), gameplay(), GameApp::Basic, "GameOver - NoThanks");
    countDownActive = false;
    EndMatchWithoutWinner();
}

void RespawnScreen::OnExitPressed() {
    if (Busy()) return;
    leaving_ = true;
    if (GameApp* app = game()) app->PlayCancelSound();
    countDownActive = false;
    if (GameplayMode* mode = gameplay()) {
        mode->DisplayInterstitialAdIfNeeded(this, ScreenContinuation::Bind(this, &RespawnScreen::ExitToMapScreen));
    }
}

void RespawnScreen::ExitToMapScreen() {
    countDownActive = false;
    MatchScreenEvents::Send(game(), gameplay(), GameApp::Basic, "GameOver - Exit");
    if (GameplayMode* mode = gameplay()) mode->GetBackToMapScreen();
}

}  // namespace Stackfall::UI
