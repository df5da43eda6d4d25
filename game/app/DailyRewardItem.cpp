/*
 * Shows one day of the check-in by switching scene parts on and off from the profile's answers for
 * that day, and hands presses to the screen given in InitItem.
 */
#include "game/app/DailyRewardItem.h"

#include "game/app/DailyCheckInScreen.h"
#include "game/data/User.h"

namespace Stackfall::UI {
namespace {

void Show(const engine::Ref<engine::GameObject>& part, bool visible) {
    if (engine::GameObject* go = part.Get(); go && go->activeSelf() != visible) go->SetActive(visible);
}

}  // namespace

void DailyRewardItem::InitItem(DailyCheckInScreen* screen) {
    InitComponent();
    dailyCheckInScreen = screen;
}

void DailyRewardItem::Sync(User* user) {
    if (!user) return;
    const bool claimed = user->IsDailyRewardClaimed(day);
    const bool active = user->IsDailyRewardActive(day);
    Show(claimBox, active);
    Show(waitingImage, active);
    Show(claimedOverlay, claimed);
    Show(claimedCheck, claimed);
    Show(claimedImage, claimed);
    // A day that is neither claimed nor active shows this part alone, since the other five each
    // follow one of the two flags.
    Show(disabledImage, !claimed && !active);
}

void DailyRewardItem::OnPressed() {
    if (DailyCheckInScreen* screen = dailyCheckInScreen.Get()) screen->OnItemPressed(this);
}

}  // namespace Stackfall::UI
