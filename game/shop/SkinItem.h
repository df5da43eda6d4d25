#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/UniversalText.h"
#include "game/data/SkinDefinition.h"

namespace Stackfall {

class SkinListScreen;

// One card of the skin page: the skin's icon with at most one way to get it (its pack, videos, or coins,
// in that order of precedence), a discount badge, and a mark on the skin the racer wears.
class SkinItem : public engine::Cloneable<SkinItem, OrvexGameUtils::ComponentBase> {
public:
    SkinItem() = default;
    // A copy keeps the layout references; its buttons get their own listeners when it is initialised.
    SkinItem(const SkinItem& other);

    engine::Ref<SkinListScreen> skinListScreen;
    SkinDefinition* skinDef() const { return skinDef_; }

    engine::Ref<OrvexGameUtils::UniversalText> coinPriceLabel;
    engine::Ref<OrvexGameUtils::UniversalText> adPriceLabel;
    engine::Ref<OrvexGameUtils::UniversalText> discountLabel;
    engine::Ref<engine::Image> bigSkinImage;
    engine::Ref<engine::Image> smallSkinImage;
    engine::Ref<engine::GameObject> adPriceButton;
    engine::Ref<engine::GameObject> coinPriceButton;
    engine::Ref<engine::GameObject> packageButton;
    engine::Ref<engine::GameObject> discountBox;
    engine::Ref<engine::GameObject> selectionOverlay;
    // The buttons that call the handlers below; any may be missing.
    engine::Ref<engine::Button> bgButton;
    engine::Ref<engine::Button> coinButton;
    engine::Ref<engine::Button> videoAdButton;
    engine::Ref<engine::Button> packButton;

    void InitItem(SkinListScreen* skinList, SkinDefinition* skin);
    void SyncState();

    void OnBgPressed();
    void OnCoinPressed();
    void OnVideoAdPressed();
    void OnPackagePressed();

protected:
    void OnInitComponent() override;
    void OnDestroyComponent() override;

private:
    void SyncButtons(bool owned);
    void SyncIcons(bool anyButtonShown);

    SkinDefinition* skinDef_ = nullptr;
    engine::EventToken bgToken_;
    engine::EventToken coinToken_;
    engine::EventToken videoToken_;
    engine::EventToken packToken_;
};

}  // namespace Stackfall
