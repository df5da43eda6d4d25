/*
 * Builds the wardrobe page and hands its list's transform to the screen component.
 */
#include "content/scenes/SkinEditScreenLayout.h"

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "game/shop/SkinEditScreen.h"

namespace Stackfall {

SkinEditScreen* SkinEditScreenLayout::Build(engine::GameObject* parent) {
    engine::GameObject* go = UiKit::Fill("SkinEditScreen", parent);
    // Inactive before the component is added, so its list is set before the page is first shown.
    go->SetActive(false);
    auto* screen = go->AddComponent<SkinEditScreen>();
    UiKit::Headline("Title", go, "WARDROBE", 110, {0.0f, 800.0f}, {800.0f, 160.0f});
    engine::GameObject* list = UiKit::Element("List", go, {0.0f, -100.0f}, {1000.0f, 1500.0f});
    screen->list = list->transform();
    return screen;
}

}  // namespace Stackfall
