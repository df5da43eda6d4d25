/*
 * Keeps a text label equal to the profile's coin balance, written in comma groups. Enabling finds
 * the game root, subscribes to the coin event and writes the label; each later event rewrites it
 * until disabling drops the subscription.
 */
#include "game/shop/CoinBar.h"

#include <cstdlib>

#include "game/app/GameApp.h"
#include "game/data/User.h"

namespace Stackfall::UI {

CoinBar::CoinBar(const CoinBar& other)
    : engine::Cloneable<CoinBar, OrvexGameUtils::ComponentBase>(other),
      coinLabel(other.coinLabel),
      game(other.game) {}

void CoinBar::SyncCoins() {
    GameApp* app = game.Get();
    OrvexGameUtils::UniversalText* label = coinLabel.Get();
    if (!app || !app->user() || !label) return;
    label->SetText(FormatCoins(app->user()->coins));
}

std::string CoinBar::FormatCoins(long long coins) {
    // Built from the lowest group up; unsigned so that the lowest value keeps its digits.
    unsigned long long rest = coins < 0 ? 0ULL - static_cast<unsigned long long>(coins)
                                        : static_cast<unsigned long long>(coins);
    std::string digits = std::to_string(rest);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    // The first group takes the one to three digits left over, so that later groups have exactly
    // three: 12500 has five digits, so lead is 2, giving 12 and then ,500; 500 gives lead 3 and no
    // comma.
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        grouped.push_back(',');
        grouped.append(digits, i, 3);
    }
    return coins < 0 ? "-" + grouped : grouped;
}

void CoinBar::OnEnableComponent() {
    FindGame();
    engine::Ref<CoinBar> self(this);
    coinsToken_ = User::onCoinsChanged.Subscribe([self] {
        if (CoinBar* bar = self.Get()) bar->SyncCoins();
    });
    // Changes made while the bar was disabled raised no call here, so the label catches up now.
    SyncCoins();
}

void CoinBar::OnDisableComponent() {
    User::onCoinsChanged.Unsubscribe(coinsToken_);
}

void CoinBar::FindGame() {
    if (!game) game = GetComponentInParent<GameApp>(true);
}

}  // namespace Stackfall::UI
