#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"

namespace Stackfall {
class User;
}

namespace Stackfall::UI {

class DailyCheckInScreen;

// One day's tile of the daily check-in: its reward and which of its three looks shows (claimable, claimed
// in the current run of days, or neither). What is due is the profile's rule; the tile only shows it.
class DailyRewardItem : public engine::Cloneable<DailyRewardItem, OrvexGameUtils::ComponentBase> {
public:
    engine::Ref<DailyCheckInScreen> dailyCheckInScreen;
    int coins = 0;
    int day = 0;
    engine::Ref<engine::GameObject> claimBox;
    engine::Ref<engine::GameObject> waitingImage;
    engine::Ref<engine::GameObject> claimedOverlay;
    engine::Ref<engine::GameObject> claimedCheck;
    engine::Ref<engine::GameObject> claimedImage;
    engine::Ref<engine::GameObject> disabledImage;

    void InitItem(DailyCheckInScreen* screen);
    // Without a profile nothing changes.
    void Sync(User* user);
    void OnPressed();
};

}  // namespace Stackfall::UI
