#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/tweening/ColorTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "game/app/GameplayMode.h"
#include "game/app/NumberCounter.h"
#include "game/data/LevelCompletionStats.h"
#include "game/level/CoinFountain.h"

namespace Stackfall::UI {

// The won match: counts the bricks carried home and the reward, offers a video that doubles what is paid,
// pays once with a shower of coins into the coin counter and goes on to the next level.
class VictoryScreen : public engine::Cloneable<VictoryScreen, GameplayMode::SubState> {
public:
    engine::Ref<NumberCounter> extraBricksCounter;
    engine::Ref<NumberCounter> totalRewardCounter;
    engine::Ref<NumberCounter> timeBonusCounter;
    engine::Ref<NumberCounter> completionBonusCounter;
    engine::Ref<OrvexGameUtils::PanelTweener> bonusPanelTweener;
    engine::Ref<OrvexGameUtils::PanelTweener> buttonsTweener;
    engine::Ref<OrvexGameUtils::PanelTweener> titleTweener;
    engine::Ref<OrvexGameUtils::ColorTweener> bgTweener;
    engine::Ref<engine::Text> completionTimeLabel;
    engine::Ref<engine::Text> claimRewardButtonLabel;
    engine::Ref<engine::Text> levelLabel;
    engine::Ref<engine::GameObject> timeBonusRow;
    engine::Ref<engine::GameObject> watchAdButton;
    engine::Ref<engine::GameObject> adBounsRow;
    std::string claimRewardButtonFormat = "Get {0}";
    std::shared_ptr<const engine::AudioClip> victorySound;
    engine::Ref<CoinFountain> coinFountain;
    // The player's coins, counted up to the new balance while the fountain pays in.
    engine::Ref<NumberCounter> coinBalanceCounter;

    float completionTime = 0.0f;
    int extraBricks = 0;
    int totalBonus = 0;
    bool doubleBouns = false;
    engine::Ref<NumberCounter> currentCounter;
    LevelCompletionStats levelCompletionStats;
    bool bonusClaimed = false;

    int finalBouns() const { return doubleBouns ? totalBonus * 2 : totalBonus; }
    bool bonusVideoPending() const { return bonusVideoPending_; }

    void CustomStart(OrvexGameUtils::AppState* parentState);
    // Counts the screen's starts and exits, so that late continuations of an earlier run do nothing.
    unsigned runId() const { return runId_; }
    void UpdateBonus();
    void ShowStats();
    void CountBricks();
    void CountTotal();
    void ShowEndButtons();
    void OnWatchDoubleBounsVideoPressed();
    void OnVideoAdCompleted();
    void OnVideoAdFailed();
    // The claim. Pays once; later presses, and presses while the bonus video runs, do nothing.
    void OnGetBonusPressed();
    void FadeOutAndLoadNextLevel();

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
    void OnUpdateState() override;

private:
    void GoOn();
    void LoadNextLevel();
    void ShowCoinBalance(int coins);
    void CountCoinsInto(int from, int to, float seconds);

    unsigned runId_ = 0;
    bool bonusVideoPending_ = false;
};

}  // namespace Stackfall::UI
