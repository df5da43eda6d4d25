/*
 * Builds the hidden row that the map list copies, and fills the MapListItem's fields with the
 * parts it works on. The row holds a selection frame and two full-size faces, one for an unlocked
 * map and one for a locked one. Both faces are left active and nothing here chooses between them.
 * The button sits on the row itself, while the large panels above it ignore presses so that they
 * do not take them away.
 */
#include "content/templates/MapListRowTemplate.h"

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/MapListItem.h"

namespace Stackfall {
namespace {

using Palette = UiKit::Palette;

// Puts the wrapper on the label's own object, because the item's fields hold UniversalText rather
// than Text. The label must not be null.
OrvexGameUtils::UniversalText* Universal(engine::Text* text) {
    return text->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
}

}  // namespace

UI::MapListItem* MapListRowTemplate::Build(engine::GameObject* parent) {
    engine::GameObject* row = UiKit::Element("MapItemTemplate", parent, {0.0f, 0.0f}, {WIDTH, HEIGHT});
    // The template waits hidden; the list copies it.
    row->SetActive(false);
    // Fully transparent, yet needed: it gives the button a surface across the whole row, gaps
    // between the parts included.
    UiKit::Paint(row, engine::Color::clear(), 0.0f);  // the whole row takes the press
    auto* item = row->AddComponent<UI::MapListItem>();
    item->bgButton = row->AddComponent<engine::Button>();

    // The negative inset makes the frame larger than the row, so a gold edge shows round the card.
    // It is made ahead of the faces, which cover its middle when children are drawn in order.
    engine::GameObject* selection = UiKit::Fill("Selection", row, -14.0f);
    UiKit::Paint(selection, Palette::GOLD, 64.0f)->raycastTarget = false;
    item->selectionOverlay = selection;

    engine::GameObject* unlocked = UiKit::Fill("Unlocked", row);
    UiKit::Card(unlocked, Palette::CARD, Palette::CARD_SHADE, 52.0f)->raycastTarget = false;
    item->unlockedBg = unlocked;
    engine::GameObject* picture =
        UiKit::Anchored("Picture", unlocked, {0.0f, 0.5f}, {28.0f, 4.0f}, {190.0f, 190.0f});
    // The item keeps this image so that the picture can differ from map to map.
    item->unlockedImage = UiKit::Paint(picture, Palette::WHITE, 0.0f);
    item->unlockedImage->raycastTarget = false;
    engine::GameObject* flag = UiKit::Element("Flag", picture, {0.0f, 0.0f}, {96.0f, 96.0f});
    UiKit::Icon(flag, "star", {1.0f, 1.0f, 1.0f, 0.9f});
    // Sits above the middle to make room for the progress pill: measured from their centres, the
    // name spans 2 to 82 and the pill -83 to -13.
    item->nameLabel = Universal(UiKit::Label("Name", unlocked, "", 62, Palette::INK, {120.0f, 42.0f},
                                             {560.0f, 80.0f}, engine::TextAnchor::MiddleLeft));
    engine::GameObject* progress = UiKit::Element("Progress", unlocked, {-20.0f, -48.0f}, {240.0f, 70.0f});
    UiKit::Paint(progress, Palette::BLUE, 35.0f)->raycastTarget = false;
    item->progressLabel =
        Universal(UiKit::Label("Label", progress, "", 44, Palette::WHITE, {0.0f, 2.0f}, {240.0f, 70.0f}));
    engine::GameObject* go = UiKit::Anchored("Go", unlocked, {1.0f, 0.5f}, {-40.0f, 4.0f}, {90.0f, 90.0f});
    UiKit::Icon(go, "play", Palette::GREEN);

    engine::GameObject* locked = UiKit::Fill("Locked", row);
    UiKit::Card(locked, Palette::LOCKED, Palette::LOCKED_LIP, 52.0f)->raycastTarget = false;
    item->lockedBg = locked;
    engine::GameObject* lock = UiKit::Anchored("Lock", locked, {0.0f, 0.5f}, {70.0f, 4.0f}, {110.0f, 110.0f});
    UiKit::Icon(lock, "lock", Palette::WHITE);
    // Has no progress line beneath it, so unlike the unlocked name it stays at the middle of the
    // card.
    item->lockedLabel = Universal(UiKit::Label("Name", locked, "", 62, Palette::WHITE, {80.0f, 4.0f},
                                               {600.0f, 80.0f}, engine::TextAnchor::MiddleLeft));
    return item;
}

}  // namespace Stackfall
