#include "game/ads/AdOverlay.h"

#include <utility>

#include "engine/input/Input.h"
#include "game/app/GameApp.h"

namespace Stackfall {
namespace {

// The success card stays this long before the veil lifts.
constexpr float SUCCESS_CARD_SECONDS = 1.0f;

}  // namespace

bool AdOverlay::ViewAd(OrvexGameUtils::AppState* parentState, AdType adType, Callback onSuccess,
                       Callback onFailure, bool skipAllowed) {
    // One request at a time: a second one would overwrite the callbacks of the first, whose answer is due.
    if (IsRunning()) return false;
    this->adType = adType;
    this->onSuccess = std::move(onSuccess);
    this->onFailure = std::move(onFailure);
    this->skipAllowed = skipAllowed;
    endedInSuccess = false;
    StartAsSubOrStandalone(this, parentState);
    return true;
}

bool AdOverlay::IsReady() const {
    OrvexGameUtils::AdManager* ads = Ads();
    return ads && ads->adsOn();
}

OrvexGameUtils::AdManager* AdOverlay::Ads() const {
    GameApp* app = game();
    return app ? app->ads.Get() : nullptr;
}

void AdOverlay::OnInitComponent() {
    GameAppState::OnInitComponent();
    // Adverts are asked for while a match is paused: the veil keeps moving on real time.
    if (OrvexGameUtils::ColorTweener* tweener = bgTweener.Get()) {
        tweener->fixedUpdate = false;
        tweener->useUnscaledDeltaTime = true;
    }
}

void AdOverlay::OnStartState(OrvexGameUtils::AppState* parentState) {
    GameAppState::OnStartState(parentState);
    ++runId_;
    returning_ = false;
    gameObject()->SetActive(true);
    ShowOnly(Card::None);
    if (OrvexGameUtils::ColorTweener* tweener = bgTweener.Get()) {
        tweener->TweenAlphaFromTo(0.0f, 1.0f, ThisRun(&AdOverlay::StartLoading));
    } else {
        StartLoading();
    }
}

void AdOverlay::OnExitState() {
    ++runId_;
    card_ = Card::None;
    gameObject()->SetActive(false);
    if (OrvexGameUtils::AdManager* ads = Ads()) ads->CancelVideoAd();
    GameAppState::OnExitState();
}

void AdOverlay::OnUpdateState() {
    GameAppState::OnUpdateState();
    if (card_ == Card::Failure && engine::Input::backKeyDown()) Close();
}

void AdOverlay::Update() {
    if (IsRunning() && !GetParentState()) OnUpdateState();
}

AdOverlay::Callback AdOverlay::ThisRun(void (AdOverlay::*operation)()) {
    engine::Ref<AdOverlay> self(this);
    const unsigned run = runId_;
    return [self, run, operation] {
        AdOverlay* overlay = self.Get();
        if (overlay && overlay->runId_ == run) (overlay->*operation)();
    };
}

void AdOverlay::ShowOnly(Card card) {
    card_ = card;
    const std::pair<engine::GameObject*, Card> panels[] = {{loadingPanel.Get(), Card::Loading},
                                                           {successPanel.Get(), Card::Success},
                                                           {failurePanel.Get(), Card::Failure}};
    for (const auto& [panel, shows] : panels) {
        if (panel) panel->SetActive(card == shows);
    }
}

void AdOverlay::EnterLoadingScreen() {
    ShowOnly(Card::Loading);
}

void AdOverlay::StartLoading() {
    EnterLoadingScreen();
    OrvexGameUtils::AdManager* ads = Ads();
    if (ads && ads->adsOn() &&
        ads->ShowVideoAd(adType, ThisRun(&AdOverlay::OnAdSuccess), ThisRun(&AdOverlay::OnAdFailure),
                         ThisRun(&AdOverlay::OnAdStart), skipAllowed)) {
        return;
    }
    EnterFailurePanel(adsNotAvailable);
}

void AdOverlay::OnAdSuccess() {
    // Only the request this card waits for may end it: a closed card has given its answer already.
    if (card_ == Card::Loading && !returning_) EnterSuccessPanel();
}

void AdOverlay::OnAdFailure() {
    if (card_ == Card::Loading && !returning_) EnterFailurePanel(failureMessage);
}

void AdOverlay::EnterSuccessPanel() {
    endedInSuccess = true;
    returning_ = true;
    ShowOnly(Card::Success);
    if (GameApp* app = game()) app->PlaySystemSoundEffect(successSound);
    FadeOutThenReturn(SUCCESS_CARD_SECONDS);
}

void AdOverlay::EnterFailurePanel(const std::string& message) {
    endedInSuccess = false;
    ShowOnly(Card::Failure);
    if (engine::Text* label = failureLabel.Get()) label->SetText(message);
    if (GameApp* app = game()) app->PlayBlockedSound();
}

void AdOverlay::Close() {
    if (!IsRunning() || returning_ || card_ == Card::Success) return;
    returning_ = true;
    endedInSuccess = false;
    // A video still loading is given up now, so that its late answer cannot turn into a reward.
    if (card_ == Card::Loading) {
        if (OrvexGameUtils::AdManager* ads = Ads()) ads->CancelVideoAd();
    }
    FadeOutThenReturn(0.0f);
}

void AdOverlay::FadeOutThenReturn(float delay) {
    if (OrvexGameUtils::ColorTweener* tweener = bgTweener.Get()) {
        tweener->TweenAlphaTo(0.0f, ThisRun(&AdOverlay::Return), delay);
    } else {
        Return();
    }
}

void AdOverlay::Return() {
    // Both are taken out first: the one called may ask for the next advert, which stores new ones.
    Callback success = std::move(onSuccess);
    Callback failure = std::move(onFailure);
    onSuccess = nullptr;
    onFailure = nullptr;
    if (autoClose) EndState();
    Callback& outcome = endedInSuccess ? success : failure;
    if (outcome) outcome();
}

}  // namespace Stackfall
