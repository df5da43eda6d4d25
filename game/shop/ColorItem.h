#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

class SkinListScreen;

// One colour button of the wardrobe: picks the faction colour the player's racer wears.
class ColorItem : public engine::Cloneable<ColorItem, OrvexGameUtils::ComponentBase> {
public:
    ColorItem() = default;
    // A copy keeps the layout references; its button gets its own listener when it is initialised.
    ColorItem(const ColorItem& other);

    engine::Ref<SkinListScreen> skinListScreen;
    int colorId = 0;  // the faction, 0-7
    engine::Ref<engine::GameObject> selectionOverlay;
    // The button that calls OnBgPressed; may be missing.
    engine::Ref<engine::Button> bgButton;
    // Painted in the faction's colour from the database, so the buttons follow the content; may be missing.
    engine::Ref<engine::Image> swatch;

    void InitItem(SkinListScreen* skinList, int color);
    void SyncState();
    void OnBgPressed();

protected:
    void OnInitComponent() override;
    void OnDestroyComponent() override;

private:
    engine::EventToken clickToken_;
};

}  // namespace Stackfall
