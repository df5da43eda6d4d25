#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/UniversalText.h"
#include "game/data/SkinDefinition.h"

namespace Stackfall {

class SkinPackListScreen;

// One tile of a pack's contents: the icon of one skin the pack gives. Tiles are pooled by the page.
class SkinPackContentItem : public engine::Cloneable<SkinPackContentItem, OrvexGameUtils::ComponentBase> {
public:
    engine::Ref<SkinPackListScreen> skinPackListScreen;
    SkinDefinition* skinDef() const { return skinDef_; }

    engine::Ref<engine::Image> bigSkinImage;
    // The skin's name under its icon; may be missing.
    engine::Ref<OrvexGameUtils::UniversalText> nameLabel;

    // The tile shows only with a skin.
    void InitItem(SkinPackListScreen* skinPackList, SkinDefinition* skin);

private:
    SkinDefinition* skinDef_ = nullptr;
};

}  // namespace Stackfall
