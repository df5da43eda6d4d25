/*
 * Runs the coin shop as an app state in which a rewarded video can be watched for coins. While the
 * profile allows a video the button shows; otherwise a countdown label takes its place, refreshed
 * by the per-frame update until the wait ends. A press sends the request to the ad overlay, whose
 * callbacks pay out or give up. The flag watchingVideo_ ties these steps together: a completed
 * video pays only while it is set.
 */
#include "game/shop/CoinShopScreen.h"

#include "engine/core/Time.h"
#include "framework/GameObjectUtils.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameApp.h"
#include "game/data/GameConstants.h"
#include "game/data/User.h"

namespace Stackfall {
namespace {

void Show(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Only the first {0} is replaced; a format without one comes back unchanged.
std::string FormatCountdown(const std::string& format, const std::string& remaining) {
    std::string text = format;
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, remaining);
    return text;
}

}  // namespace

void CoinShopScreen::CustomStart(OrvexGameUtils::AppState* parentState, Action returnAction) {
    onReturn = std::move(returnAction);
    OrvexGameUtils::AppState::StartAsSubOrStandalone(this, parentState);
}

// Runs a copy of the action, because an opener that starts this screen again through CustomStart
// overwrites onReturn while the action is still running.
void CoinShopScreen::OnReturnPressed() {
    // The opener may end this screen itself, or start another in its place.
    if (Action action = onReturn) action();
    if (IsRunning()) EndState();
}

void CoinShopScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    GameAppState::OnStartState(parentState);
    // A visit begins with no request pending, so an answer that arrives before a new press pays
    // nothing.
    watchingVideo_ = false;
    gameObject()->SetActive(true);
    SyncVideoAdButton();
    GameApp* app = game();
    if (!app) return;
    app->HideBannerAd();
    if (app->AnalyticsOn()) {
        app->ClearAnalyticsParams();
        app->AddGameAndUserAnalyticsParams(GameApp::Full);
        app->SendAnalytics("Coin Shop Enter");
    }
}

void CoinShopScreen::OnExitState() {
    GameAppState::OnExitState();
    gameObject()->SetActive(false);
}

void CoinShopScreen::OnUpdateState() {
    UpdateVideoAdCounter();
    GameAppState::OnUpdateState();
}

void CoinShopScreen::SyncVideoAdButton() {
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    if (!user) return;
    const bool available = user->CanWatchRewardedVideo();
    Show(videoAdButton.Get(), available);
    OrvexGameUtils::UniversalText* label = videoAdCountdownLabel.Get();
    if (!label) return;
    const bool wasShown = label->gameObject()->activeSelf();
    Show(label->gameObject(), !available);
    // A count-down that has just appeared shows its time at once, not up to a second later.
    if (!available && !wasShown) {
        lastTimeCheck = engine::Time::realtimeSinceStartup();
        label->SetText(FormatCountdown(countdonwMessage, user->GetRewardedVideoRemainingTimeString()));
    }
}

void CoinShopScreen::UpdateVideoAdCounter() {
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    OrvexGameUtils::UniversalText* label = videoAdCountdownLabel.Get();
    if (!user || !label || !label->gameObject()->activeInHierarchy()) return;
    if (user->CanWatchRewardedVideo()) {
        // Swaps the label for the button; with the label inactive, later frames leave at the check
        // above.
        SyncVideoAdButton();
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    // At most one rewrite a second: after a write at 10.0, a frame at 10.9 leaves and one at 11.1
    // writes, making 11.1 the new mark.
    if (now <= lastTimeCheck + 1.0f) return;
    lastTimeCheck = now;
    label->SetText(FormatCountdown(countdonwMessage, user->GetRewardedVideoRemainingTimeString()));
}

// Stricter than the button's visibility, which asks only the profile: with ads off the button can
// still show, and a press gets the blocked sound.
bool CoinShopScreen::CanStartVideo() const {
    GameApp* app = game();
    if (!app || !app->adOverlay || !app->ads || !app->ads->adsOn()) return false;
    return app->user() && app->user()->CanWatchRewardedVideo();
}

void CoinShopScreen::OnVideoAdPressed() {
    // One video pays once: presses while it runs are not a second request.
    if (watchingVideo_) return;
    GameApp* app = game();
    if (!CanStartVideo()) {
        if (app) app->PlayBlockedSound();
        return;
    }
    // Set before the call, so that a callback made from inside ViewAd already finds the request
    // pending.
    watchingVideo_ = true;
    engine::Ref<CoinShopScreen> self(this);
    const bool started = app->adOverlay->ViewAd(
        this, OrvexGameUtils::AdManager::VideoAd,
        [self] {
            if (CoinShopScreen* screen = self.Get()) screen->OnVideoAdCompleted();
        },
        [self] {
            if (CoinShopScreen* screen = self.Get()) screen->OnVideoAdFailed();
        },
        false);
    // A callback may already have cleared the flag during the call; the request is then settled
    // and no blocked sound follows.
    if (!started && watchingVideo_) {
        watchingVideo_ = false;
        app->PlayBlockedSound();
    }
}

void CoinShopScreen::OnVideoAdCompleted() {
    // Only the answer to this screen's own request pays.
    if (!watchingVideo_) return;
    watchingVideo_ = false;
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    if (!user) return;
    user->AddCoins(GameConstants::rewardedVideoCoins, CoinSource::Bonus);
    user->OnWatchedRewardedVideo();
    app->PlaySystemSoundEffect(rewardClaimSound);
    // Comes before the sync, which may hide the button whose transform the fountain starts from.
    PlayRewardFountain();
    SyncVideoAdButton();
}

void CoinShopScreen::OnVideoAdFailed() {
    watchingVideo_ = false;
    SyncVideoAdButton();
}

void CoinShopScreen::PlayRewardFountain() {
    CoinFountain* fountain = coinFountain.Get();
    if (!fountain) return;
    if (engine::GameObject* button = videoAdButton.Get()) fountain->SetStartObject(button->transform());
    fountain->PlayEffect(GameConstants::rewardedVideoCoins, nullptr);
}

}  // namespace Stackfall
