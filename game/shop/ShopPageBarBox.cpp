/*
 * Switches a tab's flag, clickability and label colour together, skipping a missing button or
 * label.
 */
#include "game/shop/ShopPageBarBox.h"

namespace Stackfall::UI {

void ShopPageBarBox::Highlight(bool active) {
    highlighted_ = active;
    if (engine::Button* tab = button.Get()) tab->SetInteractable(!active);
    if (OrvexGameUtils::UniversalText* label = text.Get()) label->SetColor(active ? activeColor : inactiveColor);
}

}  // namespace Stackfall::UI
