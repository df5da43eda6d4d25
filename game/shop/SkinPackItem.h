#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/UniversalText.h"
#include "game/data/SkinPackDefinition.h"

namespace Stackfall {

class SkinPackListScreen;

// One card of the pack page: the pack's name and icon with one way to get it (videos before coins), a
// discount badge, and a mark when the worn skin is the pack itself.
class SkinPackItem : public engine::Cloneable<SkinPackItem, OrvexGameUtils::ComponentBase> {
public:
    SkinPackItem() = default;
    // A copy keeps the layout references; its buttons get their own listeners when it is initialised.
    SkinPackItem(const SkinPackItem& other);

    engine::Ref<SkinPackListScreen> skinPackListScreen;
    SkinPackDefinition* skinPackDef() const { return skinPackDef_; }

    engine::Ref<OrvexGameUtils::UniversalText> nameLabel;
    engine::Ref<OrvexGameUtils::UniversalText> coinPriceLabel;
    engine::Ref<OrvexGameUtils::UniversalText> adPriceLabel;
    engine::Ref<OrvexGameUtils::UniversalText> discountLabel;
    engine::Ref<engine::Image> bigSkinImage;
    engine::Ref<engine::Image> smallSkinImage;
    engine::Ref<engine::GameObject> adPriceButton;
    engine::Ref<engine::GameObject> coinPriceButton;
    engine::Ref<engine::GameObject> discountBox;
    engine::Ref<engine::GameObject> selectionOverlay;
    // The buttons that call the handlers below; any may be missing.
    engine::Ref<engine::Button> bgButton;
    engine::Ref<engine::Button> coinButton;
    engine::Ref<engine::Button> videoAdButton;

    void InitItem(SkinPackListScreen* skinList, SkinPackDefinition* packDef);
    void SyncState();

    void OnBgPressed();
    void OnCoinPressed();
    void OnVideoAdPressed();

protected:
    void OnInitComponent() override;
    void OnDestroyComponent() override;

private:
    void SyncButtons(bool owned);
    void SyncIcons(bool anyButtonShown);

    SkinPackDefinition* skinPackDef_ = nullptr;
    engine::EventToken bgToken_;
    engine::EventToken coinToken_;
    engine::EventToken videoToken_;
};

}  // namespace Stackfall
