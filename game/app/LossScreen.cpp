/*
 * Offers three ways on from a lost match: retry, exit to the map, or skip the level for a rewarded
 * video. Each press handler hands the gameplay mode a continuation bound to this screen, and the
 * actual move happens there, once the advert step is over. leaving_ marks a choice that has been
 * made, skipVideoPending_ a video still awaited.
 */
#include "game/app/LossScreen.h"

#include "game/app/GameApp.h"
#include "game/app/MatchScreenEvents.h"
#include "game/app/ScreenContinuation.h"

namespace Stackfall::UI {

void LossScreen::CustomStart(OrvexGameUtils::AppState* parentState) {
    StartAsSubOrStandalone(this, parentState);
}

void LossScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    SubState::OnStartState(parentState);
    ++runId_;
    // Exiting leaves this flag set, so a screen that is shown again needs the reset here.
    leaving_ = false;
    skipVideoPending_ = false;
    // Through the root, so the sound switch silences it like the other interface sounds.
    if (GameApp* app = game()) app->PlaySystemSoundEffect(lossSound);
    if (levelLabel && gameplay()) levelLabel->SetText(gameplay()->GetCurLevelLabel());
}

void LossScreen::OnExitState() {
    ++runId_;
    SubState::OnExitState();
}

void LossScreen::OnRetryPressed() {
    if (Busy()) return;
    leaving_ = true;
    GameApp* app = game();
    if (app) app->PlayConfirmSound();
    MatchScreenEvents::Send(app, gameplay(), GameApp::Basic, "Loss - Retry");
    if (GameplayMode* mode = gameplay()) {
        mode->DisplayInterstitialAdIfNeeded(this, ScreenContinuation::Bind(this, &LossScreen::RestartLevel));
    }
}

void LossScreen::RestartLevel() {
    if (GameplayMode* mode = gameplay()) mode->RestartLevel();
}

void LossScreen::OnExitPressed() {
    if (Busy()) return;
    leaving_ = true;
    if (GameApp* app = game()) app->PlayCancelSound();
    if (GameplayMode* mode = gameplay()) {
        mode->DisplayInterstitialAdIfNeeded(this, ScreenContinuation::Bind(this, &LossScreen::ExitToMapScreen));
    }
}

void LossScreen::ExitToMapScreen() {
    // Reported when the first advert step is over, whereas a retry is reported before its advert.
    MatchScreenEvents::Send(game(), gameplay(), GameApp::Basic, "Loss - Exit");
    // Asked again: after a watched interstitial the profile wants none, so a second one shows only when
    // the first failed.
    if (GameplayMode* mode = gameplay()) {
        mode->DisplayInterstitialAdIfNeeded(this, ScreenContinuation::Bind(this, &LossScreen::GetBackToMapScreen));
    }
}

void LossScreen::GetBackToMapScreen() {
    if (GameplayMode* mode = gameplay()) mode->GetBackToMapScreen();
}

void LossScreen::OnSkipLevelPressed() {
    if (Busy()) return;
    if (GameApp* app = game()) app->PlayConfirmSound();
    GameplayMode* mode = gameplay();
    if (!mode) {
        SkipLevel();
        return;
    }
    // Set before the request, because a continuation may run inside the call. Setting it
    // afterwards could mark a video as pending that has already ended. leaving_ stays untouched
    // until the skip really happens, since a failed video does not leave the screen.
    skipVideoPending_ = true;
    mode->WatchRewardedVideoAd(this, ScreenContinuation::Bind(this, &LossScreen::SkipLevel),
                               ScreenContinuation::Bind(this, &LossScreen::OnSkipVideoFailed));
    // A request the mode turned down (another advert was under way) left nothing to wait for.
    if (!IsSubStateRunning()) skipVideoPending_ = false;
}

void LossScreen::SkipLevel() {
    skipVideoPending_ = false;
    GameApp* app = game();
    GameplayMode* mode = gameplay();
    // Checked before leaving_ is set, so that a skip which cannot go ahead does not mark the
    // screen as left.
    if (!app || !mode || !mode->levelDesc()) return;
    leaving_ = true;
    MatchScreenEvents::Send(app, mode, GameApp::Basic, "Loss - Skip");
    // The skip is entered in the user's profile before the next level is requested, so the request
    // already finds it there.
    if (User* user = app->user()) user->SkipLevel(mode->levelDesc()->globalId);
    mode->LoadNextLevel(this);
}

}  // namespace Stackfall::UI
