#include "game/app/DailyCheckInScreen.h"

#include "game/app/DailyRewardItem.h"

namespace Stackfall::UI {

void DailyCheckInScreen::CustomStart(OrvexGameUtils::AppState* parentState, Action exitAction) {
    onExit = std::move(exitAction);
    StartAsSubOrStandalone(this, parentState);
}
void DailyCheckInScreen::OnItemPressed(DailyRewardItem*) {}
void DailyCheckInScreen::OnBackPressed() {}
void DailyCheckInScreen::GoBack() {}
void DailyCheckInScreen::SyncItems() {}
std::string DailyCheckInScreen::FormatRewardAmount(int coins) { return "+" + std::to_string(coins); }
void DailyCheckInScreen::OnInitComponent() { GameAppState::OnInitComponent(); }
void DailyCheckInScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    GameAppState::OnStartState(parentState);
}
void DailyCheckInScreen::OnExitState() { GameAppState::OnExitState(); }
void DailyCheckInScreen::OnUpdateState() { GameAppState::OnUpdateState(); }
void DailyCheckInScreen::StartRewardClaim(DailyRewardItem*) {}
void DailyCheckInScreen::PlayCoinFountain() {}
void DailyCheckInScreen::ClaimReward() {}
void DailyCheckInScreen::EndRewardClaim() {}
void DailyCheckInScreen::UpdateCountdown() {}
void DailyCheckInScreen::CollectItems() {}
bool DailyCheckInScreen::SoundOn() const { return false; }

}  // namespace Stackfall::UI
