#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/UniversalText.h"

namespace Stackfall::UI {

// One tab of the shop's page bar. The highlighted tab is the page on show, so pressing it again would only
// restart that page: it is not clickable while highlighted.
class ShopPageBarBox : public engine::Cloneable<ShopPageBarBox, OrvexGameUtils::ComponentBase> {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<OrvexGameUtils::UniversalText> text;
    engine::Color activeColor = {1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color inactiveColor = {0.5f, 0.5f, 1.0f, 1.0f};

    void Highlight(bool active);
    bool isHighlighted() const { return highlighted_; }

private:
    bool highlighted_ = false;
};

}  // namespace Stackfall::UI
