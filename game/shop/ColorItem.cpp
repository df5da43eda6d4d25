/*
 * A press on the button travels through OnBgPressed to the screen's OnColorSelected with this
 * item's colorId, and SyncState redraws the item from what the screen and the content database
 * report.
 */
#include "game/shop/ColorItem.h"

#include "game/app/GameApp.h"
#include "game/shop/SkinListScreen.h"

namespace Stackfall {

// clickToken_ is left out, since it stands for the original's subscription and not for one of the
// copy's.
ColorItem::ColorItem(const ColorItem& other)
    : engine::Cloneable<ColorItem, OrvexGameUtils::ComponentBase>(other),
      skinListScreen(other.skinListScreen),
      colorId(other.colorId),
      selectionOverlay(other.selectionOverlay),
      bgButton(other.bgButton),
      swatch(other.swatch) {}

void ColorItem::OnInitComponent() {
    engine::Button* button = bgButton.Get();
    if (!button) return;
    // The listener captures a Ref instead of this, so a press after the item is gone finds null.
    engine::Ref<ColorItem> self(this);
    clickToken_ = button->onClick.Subscribe([self] {
        if (ColorItem* item = self.Get()) item->OnBgPressed();
    });
}

void ColorItem::OnDestroyComponent() {
    if (engine::Button* button = bgButton.Get()) button->onClick.Unsubscribe(clickToken_);
}

void ColorItem::InitItem(SkinListScreen* skinList, int color) {
    InitComponent();
    skinListScreen = skinList;
    colorId = color;
    SyncState();
}

void ColorItem::SyncState() {
    const SkinListScreen* screen = skinListScreen.Get();
    if (engine::GameObject* overlay = selectionOverlay.Get())
        overlay->SetActive(screen && screen->IsColorSelected(colorId));
    // Without a screen, app or data the swatch keeps the colour it had, while the overlay above is
    // switched off.
    const GameApp* app = screen ? screen->game() : nullptr;
    engine::Image* paint = swatch.Get();
    if (paint && app && app->data) paint->SetColor(app->data->GetFactionColor(colorId));
}

void ColorItem::OnBgPressed() {
    if (SkinListScreen* screen = skinListScreen.Get()) screen->OnColorSelected(colorId);
}

}  // namespace Stackfall
