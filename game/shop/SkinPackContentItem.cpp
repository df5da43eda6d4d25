/*
 * Binds a pooled tile to one skin or to none: a null skin hides the object and also empties its
 * sprite and text, so a reused tile keeps nothing of its last skin.
 */
#include "game/shop/SkinPackContentItem.h"

#include "game/app/SpriteResources.h"
#include "game/shop/SkinPackListScreen.h"

namespace Stackfall {

void SkinPackContentItem::InitItem(SkinPackListScreen* skinPackList, SkinDefinition* skin) {
    gameObject()->SetActive(skin != nullptr);
    skinPackListScreen = skinPackList;
    skinDef_ = skin;
    if (engine::Image* image = bigSkinImage.Get()) image->sprite = skin ? UI::SpriteResources::Load(skin->icon) : nullptr;
    if (OrvexGameUtils::UniversalText* label = nameLabel.Get()) label->SetText(skin ? skin->displayName : std::string());
}

}  // namespace Stackfall
