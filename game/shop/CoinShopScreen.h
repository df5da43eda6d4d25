#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/GameAppState.h"
#include "game/level/CoinFountain.h"

namespace Stackfall {

// The free-coin screen: once a day the player may watch a rewarded video for coins; between times it counts
// down to the next one. The coins are paid only when the advert overlay reports a completed video, and the
// button ignores presses while a video runs, so one video pays once.
class CoinShopScreen : public engine::Cloneable<CoinShopScreen, GameAppState> {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> videoAdButton;
    engine::Ref<OrvexGameUtils::UniversalText> videoAdCountdownLabel;
    Action onReturn;
    // Unscaled seconds since start-up of the last count-down refresh.
    float lastTimeCheck = 0.0f;
    std::string countdonwMessage = "Next reward in: {0}...";
    std::shared_ptr<const engine::AudioClip> rewardClaimSound;
    engine::Ref<CoinFountain> coinFountain;

    void CustomStart(OrvexGameUtils::AppState* parentState, Action onReturn);
    void OnReturnPressed();
    void OnVideoAdPressed();
    void OnVideoAdCompleted();
    void OnVideoAdFailed();
    void SyncVideoAdButton();
    void UpdateVideoAdCounter();
    void SyncCoinCounter() {}
    // From the press that started a video until the overlay has answered.
    bool isWatchingVideo() const { return watchingVideo_; }

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
    void OnUpdateState() override;

private:
    bool CanStartVideo() const;
    void PlayRewardFountain();

    bool watchingVideo_ = false;
};

}  // namespace Stackfall
