/*
 * Plays the end of a won match as a chain of callbacks: background fade, stats panel, brick count,
 * total count, end buttons. A step whose tweener or counter is missing calls the next one
 * directly, so the chain still gets through. The claim starts a second chain: coins are added, the
 * fountain plays, an interstitial may run, the buttons slide away and the next level loads.
 * bonusClaimed and bonusVideoPending_ keep the claim and the doubling video from overlapping, and
 * callbacks bound through ScreenContinuation do nothing once their run has ended.
 */
#include "game/app/VictoryScreen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/app/GameApp.h"
#include "game/app/MatchScreenEvents.h"
#include "game/app/ScreenContinuation.h"
#include "game/data/CoinSource.h"
#include "game/data/GameConstants.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall::UI {
namespace {

using engine::Vector3;

constexpr float BG_FADE_DELAY = 0.5f;
// This delay and the next run from the end of the step before, not from the start of the screen,
// because each tween is started by the previous step's callback.
constexpr float PANEL_DELAY = 0.5f;
constexpr float BUTTONS_DELAY = 0.6f;
// The places where the buttons and the panel wait; both tween to zero to come in.
const Vector3 BUTTONS_AWAY = {0.0f, -1.0f, 0.0f};
const Vector3 PANEL_AWAY = {1.0f, 0.0f, 0.0f};

}  // namespace

void VictoryScreen::CustomStart(OrvexGameUtils::AppState* parentState) {
    StartAsSubOrStandalone(this, parentState);
}

void VictoryScreen::OnInitComponent() {
    SubState::OnInitComponent();
    if (bgTweener) bgTweener->InitComponent();
    if (bonusPanelTweener) bonusPanelTweener->InitComponent();
    if (buttonsTweener) buttonsTweener->InitComponent();
    if (titleTweener) titleTweener->InitComponent();
}

void VictoryScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    SubState::OnStartState(parentState);
    ++runId_;
    bonusVideoPending_ = false;
    GameplayMode* mode = gameplay();
    Level* level = mode ? mode->level() : nullptr;
    PlayerCharacter* player = level ? level->localPlayer.Get() : nullptr;
    // A player implies a mode and a level, so both are used below without a test.
    if (!player) return;

    completionTime = level->matchTime;
    doubleBouns = false;
    extraBricks = player->bricksAtTheEndCount;
    // With 7 bricks left, this is the first-place sum plus 7 times the sum per brick. Doubling is
    // kept out of it.
    totalBonus = GameConstants::bouns1stPlace + extraBricks * GameConstants::bonusCoinsPerBrick;

    if (timeBonusRow) timeBonusRow->SetActive(false);
    if (levelLabel) levelLabel->SetText(mode->GetCurLevelLabel());
    if (completionTimeLabel) completionTimeLabel->SetText(NumberCounter::FormatTimeMinSec(completionTime));

    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    // Progress is raised now, so that leaving the screen by any way keeps the level won.
    if (user && mode->levelDesc())
        levelCompletionStats = user->CompleteLevel(mode->levelDesc()->globalId, completionTime,
                                                   static_cast<float>(extraBricks));
    // The bonus is not in this balance yet; OnGetBonusPressed adds it.
    if (user) ShowCoinBalance(user->coins);

    currentCounter = nullptr;
    bonusClaimed = false;
    // Must follow the reset of doubleBouns, or a screen started again would open with the advert
    // row of its last run.
    UpdateBonus();

    // An earlier run may have left the buttons and the panel in view, so both go back to their
    // waiting places before the fade.
    if (buttonsTweener) buttonsTweener->ResetTo(BUTTONS_AWAY);
    if (bonusPanelTweener) bonusPanelTweener->ResetTo(PANEL_AWAY);
    if (watchAdButton) watchAdButton->SetActive(true);

    if (OrvexGameUtils::ColorTweener* bg = bgTweener.Get()) {
        bg->TweenAlphaFromTo(0.0f, 1.0f, ScreenContinuation::Bind(this, &VictoryScreen::ShowStats), BG_FADE_DELAY);
    } else {
        ShowStats();
    }
    if (app) {
        app->ShowBannerAd(OrvexGameUtils::AdManager::TOP_CENTER);
        app->PlaySystemSoundEffect(victorySound);
    }
}

void VictoryScreen::OnExitState() {
    ++runId_;
    bonusVideoPending_ = false;
    // A count cut short by the exit is switched off here, as nothing else would stop it.
    if (NumberCounter* counter = currentCounter.Get()) counter->SetEnabled(false);
    currentCounter = nullptr;
    if (GameApp* app = game()) app->HideBannerAd();
    SubState::OnExitState();
}

void VictoryScreen::OnUpdateState() {
    SubState::OnUpdateState();
    // While a sub-state runs, the back key is not taken as a wish to skip the count.
    if (IsSubStateRunning() || !currentCounter) return;
    if (engine::Input::backKeyDown()) currentCounter->End();
}

void VictoryScreen::UpdateBonus() {
    if (adBounsRow) adBounsRow->SetActive(doubleBouns);
    if (claimRewardButtonLabel)
        claimRewardButtonLabel->SetText(engine::Log::FormatArgs(claimRewardButtonFormat, finalBouns()));
}

void VictoryScreen::ShowStats() {
    if (OrvexGameUtils::PanelTweener* panel = bonusPanelTweener.Get()) {
        panel->TweenTo(Vector3::zero(), ScreenContinuation::Bind(this, &VictoryScreen::CountBricks), PANEL_DELAY);
    } else {
        CountBricks();
    }
}

void VictoryScreen::CountBricks() {
    NumberCounter* counter = extraBricksCounter.Get();
    if (!counter) {
        CountTotal();
        return;
    }
    // Lets the back key and OnExitState reach the running count. It is set before StartCount,
    // because a count that finished inside the call would have its successor's entry overwritten.
    currentCounter = counter;
    counter->StartCount(0.0f, static_cast<float>(extraBricks), -1.0f, ScreenContinuation::Bind(this, &VictoryScreen::CountTotal));
}

void VictoryScreen::CountTotal() {
    NumberCounter* counter = totalRewardCounter.Get();
    if (!counter) {
        ShowEndButtons();
        return;
    }
    currentCounter = counter;
    // The undoubled sum, even after the video: the doubling shows on its own row and on the claim button.
    counter->StartCount(0.0f, static_cast<float>(totalBonus), -1.0f,
                        ScreenContinuation::Bind(this, &VictoryScreen::ShowEndButtons));
}

void VictoryScreen::ShowEndButtons() {
    // No count is left, so the back key has nothing more to end.
    currentCounter = nullptr;
    if (buttonsTweener) buttonsTweener->TweenTo(Vector3::zero(), nullptr, BUTTONS_DELAY);
}

void VictoryScreen::OnWatchDoubleBounsVideoPressed() {
    // Refusing a press once the bonus is doubled or claimed, or while a video is pending, keeps
    // the doubling to once per run.
    if (bonusClaimed || doubleBouns || bonusVideoPending_ || !IsRunning()) return;
    GameApp* app = game();
    if (app) app->PlayConfirmSound();
    GameplayMode* mode = gameplay();
    if (!mode) return;
    // This also holds back the claim, so the bonus is not paid out while its doubling is
    // undecided.
    bonusVideoPending_ = true;
    mode->WatchRewardedVideoAd(this, ScreenContinuation::Bind(this, &VictoryScreen::OnVideoAdCompleted),
                               ScreenContinuation::Bind(this, &VictoryScreen::OnVideoAdFailed));
    // A request the mode turned down (another advert was under way) left nothing to wait for.
    if (!IsSubStateRunning()) bonusVideoPending_ = false;
}

void VictoryScreen::OnVideoAdCompleted() {
    bonusVideoPending_ = false;
    // A video that ends after the claim would double only the caption.
    if (bonusClaimed) return;
    doubleBouns = true;
    UpdateBonus();
    MatchScreenEvents::Send(game(), gameplay(), GameApp::Full, "Victory - Bonus Video");
    if (watchAdButton) watchAdButton->SetActive(false);
}

void VictoryScreen::OnVideoAdFailed() { bonusVideoPending_ = false; }

void VictoryScreen::OnGetBonusPressed() {
    if (bonusClaimed || bonusVideoPending_ || !IsRunning()) return;
    // Set before any coins move, so that a second press cannot add them again.
    bonusClaimed = true;
    // No second advert request may start while the claim's interstitial runs.
    if (watchAdButton) watchAdButton->SetActive(false);
    // Read once, so that the coins added and the amount given to the fountain agree.
    const int amount = finalBouns();
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    // Kept as the start of the balance count: if the claim takes the user from 100 to 130 coins,
    // the label runs from 100 to 130.
    const int coinsBefore = user ? user->coins : 0;
    // Added before any effect plays, so leaving during the fountain or the advert does not lose
    // the coins.
    if (user) user->AddCoins(amount, CoinSource::Earned);
    CoinFountain* fountain = coinFountain.Get();
    if (!fountain) {
        // With no fountain there is no animation time to count over, so the new balance shows at
        // once.
        if (user) ShowCoinBalance(user->coins);
        GoOn();
        return;
    }
    // The fountain plays on its own speaker, which the sound switch must silence as well.
    if (engine::AudioSource* speaker = fountain->soundSource.Get())
        speaker->mute = !(user && user->soundOn);
    fountain->PlayEffect(amount, ScreenContinuation::Bind(this, &VictoryScreen::GoOn));
    // The balance is given the fountain's own length, so that the two run side by side.
    if (user) CountCoinsInto(coinsBefore, user->coins, fountain->totalAnimationTime());
}

void VictoryScreen::GoOn() {
    // Ends whatever is left of the balance count before an advert can cover it.
    if (NumberCounter* balance = coinBalanceCounter.Get()) balance->End();
    GameplayMode* mode = gameplay();
    if (!mode) return;
    mode->DisplayInterstitialAdIfNeeded(this, ScreenContinuation::Bind(this, &VictoryScreen::FadeOutAndLoadNextLevel));
}

void VictoryScreen::FadeOutAndLoadNextLevel() {
    if (OrvexGameUtils::PanelTweener* buttons = buttonsTweener.Get()) {
        buttons->TweenTo(BUTTONS_AWAY, ScreenContinuation::Bind(this, &VictoryScreen::LoadNextLevel));
    } else {
        LoadNextLevel();
    }
}

void VictoryScreen::LoadNextLevel() {
    if (GameplayMode* mode = gameplay()) mode->LoadNextLevel(this);
}

void VictoryScreen::ShowCoinBalance(int coins) {
    if (NumberCounter* balance = coinBalanceCounter.Get()) {
        balance->InitComponent();
        // Switched off first, so that a count still running does not write over the number.
        balance->SetEnabled(false);
        balance->SetLabelNumber(static_cast<float>(coins));
    }
}

void VictoryScreen::CountCoinsInto(int from, int to, float seconds) {
    // A negative time is raised to 0, which keeps it apart from the -1 that the brick and total
    // counts pass.
    if (NumberCounter* balance = coinBalanceCounter.Get())
        balance->StartCount(static_cast<float>(from), static_cast<float>(to), std::max(0.0f, seconds));
}

}  // namespace Stackfall::UI
