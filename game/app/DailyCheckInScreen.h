#pragma once

// The daily check-in screen of the main menu. Sections:
//   [SECTION] Settings and state, in their authored order
//   [SECTION] Operations
//   [SECTION] Claim steps

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/tweening/ColorTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/GameAppState.h"
#include "game/level/CoinFountain.h"

namespace Stackfall {
class User;
}

namespace Stackfall::UI {

class DailyRewardItem;

// Shows the seven daily rewards, lets the player claim the one that is due with a small pop-up and a coin
// shower, and counts down to the next one. What is due is decided by the profile; the screen never pays on
// its own: the coins arrive only when the profile accepts the claim at the end of the shower. While a claim
// runs the tiles and the back button wait, so one tap pays once and leaving cannot drop a pending payment.
class DailyCheckInScreen : public engine::Cloneable<DailyCheckInScreen, GameAppState> {
public:
    using Action = std::function<void()>;

    // [SECTION] Settings and state, in their authored order
    std::vector<engine::Ref<DailyRewardItem>> rewardItems;
    engine::Ref<engine::GameObject> list;
    engine::Ref<OrvexGameUtils::PanelTweener> mainPanelTweener;
    engine::Ref<engine::GameObject> rewardPopUpRoot;
    engine::Ref<OrvexGameUtils::PanelTweener> rewardPopUpPanelTweener;
    engine::Ref<OrvexGameUtils::ColorTweener> rewardPopUpBgTweener;
    engine::Ref<OrvexGameUtils::UniversalText> rewardPopUpCoinAmountLabel;
    engine::Ref<OrvexGameUtils::ScaleTweener> rewardCoinsScaleTweener;
    engine::Ref<OrvexGameUtils::UniversalText> countdownLabel;
    std::string countdownMsg = "Next reward in {0}";
    std::shared_ptr<const engine::AudioClip> rewardClaimSound;
    // Seconds of unscaled time since start.
    float nextCountDownUpdate = 0.0f;
    Action onExit;
    engine::Ref<CoinFountain> coinFountain;
    engine::Ref<DailyRewardItem> curItem;
    // The player's coins, where the shower lands; refreshed when the screen opens and when a claim ends.
    engine::Ref<OrvexGameUtils::UniversalText> coinBalanceLabel;

    // [SECTION] Operations
    void CustomStart(OrvexGameUtils::AppState* parentState, Action exitAction);
    void OnItemPressed(DailyRewardItem* item);
    void OnBackPressed();
    void GoBack();
    void SyncItems();
    // A claim runs from the tile press until its pop-up has closed.
    bool isClaiming() const { return claiming_; }
    // Counts the screen's starts and exits, so that late continuations of an earlier run do nothing.
    unsigned runId() const { return runId_; }

    // "+1,500": the amount with its thousands separated by commas.
    static std::string FormatRewardAmount(int coins);

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
    void OnUpdateState() override;

private:
    // [SECTION] Claim steps
    void StartRewardClaim(DailyRewardItem* item);
    void PlayCoinFountain();
    void ClaimReward();
    void EndRewardClaim();
    void CloseRewardPopUp(float delay);
    void UpdateCountdown();
    void CollectItems();
    void ShowCoinBalance();
    User* user() const;
    bool SoundOn() const;
    // The shower's speaker is lent to it only while the sound switch is on.
    void SilenceFountain();

    engine::Ref<engine::AudioSource> fountainSpeaker_;
    engine::EventToken settingsToken_;
    bool claiming_ = false;
    bool leaving_ = false;
    unsigned runId_ = 0;
};

}  // namespace Stackfall::UI
