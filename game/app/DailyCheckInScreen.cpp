/*
 * Drives the check-in screen as a state with one claim sequence inside it. A tile press opens the
 * pop-up, the pop-up's arrival starts the coin shower, the shower's end asks the profile to pay,
 * and the closing pop-up ends the claim; a step whose tweener or fountain is missing is skipped
 * and the next one runs directly. The claiming_ and leaving_ flags shut out further input
 * meanwhile, and runId_ changes on every start and exit. Outside a claim, updates refresh the
 * countdown until the next reward is due.
 */
#include "game/app/DailyCheckInScreen.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/app/DailyRewardItem.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenContinuation.h"
#include "game/data/User.h"
#include "game/shop/CoinBar.h"

namespace Stackfall::UI {
namespace {

using engine::Vector3;

constexpr float COUNTDOWN_REFRESH = 0.5f;
constexpr float COIN_POP_DELAY = 0.5f;
constexpr float POPUP_CLOSE_DELAY = 1.0f;
const Vector3 BELOW = {0.0f, -1.0f, 0.0f};
const Vector3 ABOVE = {0.0f, 1.0f, 0.0f};

// Accepts null, and leaves an object alone that is already in the wanted state.
void Show(engine::GameObject* go, bool visible) {
    if (go && go->activeSelf() != visible) go->SetActive(visible);
}

// A tile counts when every object from it up to the screen is shown: hidden tiles are templates or spares.
bool ShownBelow(const engine::GameObject* go, const engine::GameObject* root) {
    // The walk stops below the root, so the screen's own active flag does not count and tiles can
    // be collected while the screen itself is hidden.
    for (const engine::Transform* tr = go->transform(); tr && tr->gameObject() != root; tr = tr->parent())
        if (!tr->gameObject()->activeSelf()) return false;
    return true;
}

}  // namespace

// ---- Operations ----

void DailyCheckInScreen::CustomStart(OrvexGameUtils::AppState* parentState, Action exitAction) {
    onExit = std::move(exitAction);
    StartAsSubOrStandalone(this, parentState);
}

void DailyCheckInScreen::OnItemPressed(DailyRewardItem* item) {
    // One claim at a time: a second tap would start a second shower and a second claim.
    if (claiming_ || leaving_) return;
    GameApp* app = game();
    User* profile = user();
    if (!app || !profile || !item) return;
    if (profile->IsDailyRewardActive(item->day)) {
        StartRewardClaim(item);
    } else {
        app->PlayBlockedSound();
    }
}

void DailyCheckInScreen::OnBackPressed() {
    // Leaving mid-claim would switch the shower off and drop its payment.
    if (claiming_ || leaving_) return;
    // Set before the slide begins, so further back or tile presses are ignored until the screen
    // has gone.
    leaving_ = true;
    if (OrvexGameUtils::PanelTweener* panel = mainPanelTweener.Get()) {
        panel->TweenTo(BELOW, ScreenContinuation::Bind(this, &DailyCheckInScreen::GoBack));
    } else {
        GoBack();
    }
}

void DailyCheckInScreen::GoBack() {
    if (onExit) {
        // The opener usually starts another screen in this one's place, which may replace onExit.
        Action exit = onExit;
        exit();
    }
    // The exit action may already have ended this screen, so the state is ended only if it still
    // runs.
    if (IsRunning()) EndState();
}

void DailyCheckInScreen::SyncItems() {
    User* profile = user();
    if (!game() || !profile) return;
    for (const auto& ref : rewardItems)
        if (DailyRewardItem* item = ref.Get()) item->Sync(profile);
}

std::string DailyCheckInScreen::FormatRewardAmount(int coins) {
    // Widened before the sign is dropped, because the absolute value of the lowest int does not
    // fit in an int. Zero counts as positive and gets a plus sign.
    return std::string(coins < 0 ? "-" : "+") + CoinBar::FormatCoins(std::llabs(static_cast<long long>(coins)));
}

// ---- Lifecycle ----

void DailyCheckInScreen::OnInitComponent() {
    GameAppState::OnInitComponent();
    if (mainPanelTweener) mainPanelTweener->InitComponent();
    if (rewardPopUpPanelTweener) rewardPopUpPanelTweener->InitComponent();
    if (rewardPopUpBgTweener) rewardPopUpBgTweener->InitComponent();
    if (rewardCoinsScaleTweener) rewardCoinsScaleTweener->InitComponent();
    // Remembers the fountain's own speaker, since the fountain's reference is cleared when sound
    // is off and has to be restored later.
    if (CoinFountain* fountain = coinFountain.Get()) fountainSpeaker_ = fountain->soundSource;
    CollectItems();
}

void DailyCheckInScreen::CollectItems() {
    // Rebuilt from the object tree, so entries placed in the list beforehand do not survive.
    rewardItems.clear();
    for (DailyRewardItem* item : gameObject()->GetComponentsInChildren<DailyRewardItem>(true)) {
        if (!ShownBelow(item->gameObject(), gameObject())) continue;
        item->InitItem(this);
        rewardItems.emplace_back(item);
    }
}

void DailyCheckInScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    GameAppState::OnStartState(parentState);
    ++runId_;
    claiming_ = false;
    leaving_ = false;
    curItem = nullptr;
    // The first frame already looks at the count-down, so a reward due on opening shows at once.
    nextCountDownUpdate = 0.0f;
    gameObject()->SetActive(true);
    Show(rewardPopUpRoot.Get(), false);
    // An earlier run may have hidden the label when its countdown finished, and a hidden label is
    // never updated.
    if (engine::GameObject* label = countdownLabel ? countdownLabel->gameObject() : nullptr) Show(label, true);
    SyncItems();
    ShowCoinBalance();
    if (OrvexGameUtils::PanelTweener* panel = mainPanelTweener.Get()) panel->TweenFromTo(BELOW, Vector3::zero());

    engine::Ref<DailyCheckInScreen> self(this);
    // The previous run's subscription is dropped before its token is overwritten; otherwise it
    // could no longer be removed and the handler would run twice.
    GameApp::onUserSettingsChanged.Unsubscribe(settingsToken_);
    settingsToken_ = GameApp::onUserSettingsChanged.Subscribe([self](User& changed) {
        if (DailyCheckInScreen* screen = self.Get(); screen && !changed.soundOn) screen->SilenceFountain();
    });
}

void DailyCheckInScreen::OnExitState() {
    // Continuations bound during this run no longer match the count once it has moved on.
    ++runId_;
    GameApp::onUserSettingsChanged.Unsubscribe(settingsToken_);
    // A claim cut short pays nothing: the day stays claimable.
    if (CoinFountain* fountain = coinFountain.Get(); fountain && claiming_) fountain->Stop(true);
    claiming_ = false;
    leaving_ = false;
    gameObject()->SetActive(false);
    GameAppState::OnExitState();
}

void DailyCheckInScreen::OnUpdateState() {
    UpdateCountdown();
    GameAppState::OnUpdateState();
}

void DailyCheckInScreen::UpdateCountdown() {
    OrvexGameUtils::UniversalText* label = countdownLabel.Get();
    if (!label || !label->gameObject()->activeInHierarchy()) return;
    const float now = engine::Time::unscaledTime();
    // Limits the work to about two refreshes a second, on unscaled time so a paused game still
    // counts down.
    if (now < nextCountDownUpdate) return;
    nextCountDownUpdate = now + COUNTDOWN_REFRESH;
    User* profile = user();
    if (!profile) return;
    if (profile->IsDailyCheckInCountDownDone()) {
        if (GameApp* app = game()) app->PlayConfirmSound();
        // Hiding the label also ends the polling, because the visibility check above returns early
        // from the next frame on. The confirm sound therefore plays once, not at every refresh,
        // until a new start or the end of a claim shows the label again.
        label->gameObject()->SetActive(false);
        SyncItems();
    }
    label->SetText(engine::Log::FormatArgs(countdownMsg, profile->GetDailyCheckInCountdownString()));
}

// ---- Claim steps ----

void DailyCheckInScreen::StartRewardClaim(DailyRewardItem* item) {
    // Set before anything is shown, so a second tap is refused from here until EndRewardClaim.
    claiming_ = true;
    curItem = item;
    Show(rewardPopUpRoot.Get(), true);
    if (OrvexGameUtils::ColorTweener* bg = rewardPopUpBgTweener.Get()) bg->TweenAlphaFromTo(0.0f, 1.0f);
    if (OrvexGameUtils::PanelTweener* popUp = rewardPopUpPanelTweener.Get()) {
        popUp->TweenFromTo(ABOVE, Vector3::zero(), ScreenContinuation::Bind(this, &DailyCheckInScreen::PlayCoinFountain));
    } else {
        ClaimReward();
    }
    if (OrvexGameUtils::ScaleTweener* coinPicture = rewardCoinsScaleTweener.Get()) {
        // Shrunk at once because the growing tween waits COIN_POP_DELAY; without this the picture
        // could show at its old size for that half second.
        coinPicture->ResetTo({0.1f, 0.1f, 0.1f});
        coinPicture->TweenFromTo(0.1f, 1.0f, nullptr, COIN_POP_DELAY);
    }
    // Reads the parameter, not curItem: without a pop-up panel the claim has already run to its
    // end above and cleared curItem.
    if (OrvexGameUtils::UniversalText* amount = rewardPopUpCoinAmountLabel.Get())
        amount->SetText(FormatRewardAmount(item->coins));
}

void DailyCheckInScreen::PlayCoinFountain() {
    DailyRewardItem* item = curItem.Get();
    CoinFountain* fountain = coinFountain.Get();
    // A missing shower only skips the show; the claim still goes to the profile.
    if (!fountain || !item) {
        ClaimReward();
        return;
    }
    // With the sound switch off the shower gets no speaker, so neither its loop nor its last chime starts.
    fountain->soundSource = SoundOn() ? fountainSpeaker_ : engine::Ref<engine::AudioSource>();
    // Payment hangs on the shower's completion, so stopping the screen before then leaves the
    // reward unclaimed.
    fountain->PlayEffect(item->coins, ScreenContinuation::Bind(this, &DailyCheckInScreen::ClaimReward));
}

void DailyCheckInScreen::ClaimReward() {
    DailyRewardItem* item = curItem.Get();
    GameApp* app = game();
    User* profile = user();
    // The profile has the last word: midnight or the expiry may have passed while the pop-up showed.
    const bool paid = item && profile && profile->ClaimDailyCheckIn(item->day, item->coins);
    // A refused claim closes the pop-up without the delay and plays no reward sound.
    if (!paid) {
        CloseRewardPopUp(0.0f);
        return;
    }
    // The app needs no null check here: paid requires a profile, and user() returns one only
    // through the app.
    app->PlaySystemSoundEffect(rewardClaimSound);
    ShowCoinBalance();
    CloseRewardPopUp(POPUP_CLOSE_DELAY);
    app->SendAnalytics("Daily CheckIn Claim", "Day", item->day, "Amount", item->coins);
}

void DailyCheckInScreen::CloseRewardPopUp(float delay) {
    if (OrvexGameUtils::PanelTweener* popUp = rewardPopUpPanelTweener.Get()) {
        // Panel and background share the same delay, so they leave together; the claim ends only
        // when the panel has arrived below.
        popUp->TweenTo(BELOW, ScreenContinuation::Bind(this, &DailyCheckInScreen::EndRewardClaim), delay);
        if (OrvexGameUtils::ColorTweener* bg = rewardPopUpBgTweener.Get()) bg->TweenAlphaTo(0.0f, nullptr, delay);
    } else {
        EndRewardClaim();
    }
}

// Paid and refused claims both end here. The countdown is shown again, input is released, and
// tiles and balance are redrawn from the profile's present state.
void DailyCheckInScreen::EndRewardClaim() {
    Show(rewardPopUpRoot.Get(), false);
    if (countdownLabel) Show(countdownLabel->gameObject(), true);
    claiming_ = false;
    curItem = nullptr;
    SyncItems();
    ShowCoinBalance();
}

// ---- Helpers ----

void DailyCheckInScreen::ShowCoinBalance() {
    User* profile = user();
    if (OrvexGameUtils::UniversalText* label = coinBalanceLabel.Get(); label && profile)
        label->SetText(CoinBar::FormatCoins(profile->coins));
}

User* DailyCheckInScreen::user() const {
    GameApp* app = game();
    return app ? app->user() : nullptr;
}

// No profile counts as sound off.
bool DailyCheckInScreen::SoundOn() const {
    User* profile = user();
    return profile && profile->soundOn;
}

void DailyCheckInScreen::SilenceFountain() {
    CoinFountain* fountain = coinFountain.Get();
    if (!fountain) return;
    // Stopping the speaker cuts a loop that is already playing, and clearing the fountain's
    // reference keeps the rest of the shower silent. The speaker stays in fountainSpeaker_, so a
    // later shower can have it back.
    if (engine::AudioSource* speaker = fountainSpeaker_.Get()) speaker->Stop();
    fountain->soundSource = nullptr;
}

}  // namespace Stackfall::UI
