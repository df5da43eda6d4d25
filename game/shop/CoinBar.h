#pragma once

#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/UniversalText.h"

namespace Stackfall {
class GameApp;
}

namespace Stackfall::UI {

// The coin counter of menus and shop pages. It follows the profile's balance while it is enabled, so every
// purchase, reward or check-in shows at once on every visible bar.
class CoinBar : public engine::Cloneable<CoinBar, OrvexGameUtils::ComponentBase> {
public:
    CoinBar() = default;
    // A copy keeps the label and root, not the subscription of the bar it was copied from.
    CoinBar(const CoinBar& other);

    engine::Ref<OrvexGameUtils::UniversalText> coinLabel;
    engine::Ref<GameApp> game;

    // Nothing without a game, a profile or a label.
    void SyncCoins();

    // 12500 -> "12,500"; negative amounts keep their sign before the first group.
    static std::string FormatCoins(long long coins);

protected:
    void OnEnableComponent() override;
    void OnDisableComponent() override;

private:
    void FindGame();

    engine::EventToken coinsToken_;
};

}  // namespace Stackfall::UI
