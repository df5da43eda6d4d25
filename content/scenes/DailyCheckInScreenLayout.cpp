#include "content/scenes/DailyCheckInScreenLayout.h"

#include "game/app/DailyCheckInScreen.h"

namespace Stackfall {

std::string DailyCheckInScreenLayout::DayTile(int day) { return std::string(DAYS) + "/Day" + std::to_string(day); }
std::string DailyCheckInScreenLayout::DayAmount(int day) { return DayTile(day) + "/Amount"; }
const std::vector<DailyCheckInScreenLayout::Tile>& DailyCheckInScreenLayout::Rewards() {
    static const std::vector<Tile> rewards;
    return rewards;
}
std::vector<std::string> DailyCheckInScreenLayout::Validate(const std::vector<Tile>&) { return {}; }
UI::DailyCheckInScreen* DailyCheckInScreenLayout::Build(engine::GameObject* menuRoot) {
    return Build(menuRoot, Rewards());
}
UI::DailyCheckInScreen* DailyCheckInScreenLayout::Build(engine::GameObject*, const std::vector<Tile>&) {
    return nullptr;
}

}  // namespace Stackfall
