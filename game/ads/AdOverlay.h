#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdManager.h"
#include "framework/tweening/ColorTweener.h"
#include "game/app/GameAppState.h"

namespace Stackfall {

// The modal screen through which every screen asks for a video: it darkens the screen, waits on a loading
// card while the advert is fetched and shown, then shows a success or a failure card and reports the
// outcome. Rewards belong in the success callback only: a failed, refused or skipped (when skipping is not
// allowed) advert ends in the failure callback.
class AdOverlay : public engine::Cloneable<AdOverlay, GameAppState> {
public:
    using AdType = OrvexGameUtils::AdManager::AdType;
    using Callback = std::function<void()>;

    bool autoClose = true;
    engine::Ref<OrvexGameUtils::ColorTweener> bgTweener;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> successPanel;
    engine::Ref<engine::GameObject> failurePanel;
    engine::Ref<engine::Text> failureLabel;
    std::string adsNotAvailable = "Ads not available.";
    std::string failureMessage = "Something went wrong.";
    std::shared_ptr<const engine::AudioClip> successSound;

    AdType adType = OrvexGameUtils::AdManager::VideoAd;
    Callback onSuccess;
    Callback onFailure;
    bool endedInSuccess = false;
    bool skipAllowed = false;

    // The one way screens ask for an advert. The overlay runs below `parentState` (on its own when there is
    // none) until the outcome is known; then exactly one of the callbacks is called, after the overlay ended.
    bool ViewAd(OrvexGameUtils::AppState* parentState, AdType adType, Callback onSuccess, Callback onFailure,
                bool skipAllowed);
    bool IsReady() const;

    // The failure card's close button and the back key. Nothing once the overlay is on its way out, and
    // nothing on the success card, whose reward is already due.
    void Close();
    void Return();
    void StartLoading();
    void EnterLoadingScreen();
    void EnterSuccessPanel();
    void EnterFailurePanel(const std::string& message);
    void OnAdSuccess();
    void OnAdFailure();
    void OnAdStart() {}

    // Started on its own, with no state above to pass the frame down, the overlay drives itself.
    void Update() override;

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
    void OnUpdateState() override;

    void OnInitComponent() override;

private:
    enum class Card { None, Loading, Success, Failure };

    void ShowOnly(Card card);
    OrvexGameUtils::AdManager* Ads() const;
    // An action of this run only: once the overlay has started its way out, exited or started again, the
    // action does nothing, so a late answer of the service or an old fade reaches nobody.
    Callback ThisRun(void (AdOverlay::*operation)());
    void FadeOutThenReturn(float delay);

    unsigned runId_ = 0;
    Card card_ = Card::None;
    bool returning_ = false;
};

}  // namespace Stackfall
