#pragma once

#include "game/level/GameLayers.h"

namespace engine {
class GameObject;
}

namespace Stackfall {

class SkinListScreen;

// The skin page, portrait: the tab bar and a coin bar on top, the preview area with the skin's name and
// description (the turning racer drawn by the page's own camera between the area's background and the
// buttons laid over it), and below either the scrolling grid of skin cards or the eight colour buttons.
// The page is built inactive, as a child of `parent` (the shop container's object). Its preview camera
// and the root the racer turns on sit far below the world, beside the canvas, on the preview layer only.
//
// Stable scene paths below `parent`:
//   SkinListScreen                                     the page; it slides in and out as a whole
//   SkinListScreen/BackButton, SkinListScreen/CoinBar, SkinListScreen/PageBar/<tab>   see ShopScreenLayout
//   SkinListScreen/Preview/Background            the preview area's backdrop
//   SkinListScreen/Preview/View                  the camera's picture
//   SkinListScreen/Preview/Name                  skin name
//   SkinListScreen/Preview/DescBox/Desc          description
//   SkinListScreen/ListSection/ScrollView/Content/SkinItem-<productName>   the cards (see
//       ShopCardLayout for the paths inside a card)
//   SkinListScreen/EditSection/Colors/Color<k>   colour buttons, k = 0..7
//   <root>/SkinPreviewStage/{Camera,Root}   preview camera and turntable, beside the canvas (world units,
//       not canvas units) under the object that holds it: GameRoot/SkinPreviewStage in the application
class SkinListScreenLayout {
public:
    // A layer no other object uses; level and menu cameras leave it out.
    static constexpr int PREVIEW_LAYER = GameLayers::SKIN_PREVIEW;

    static SkinListScreen* Build(engine::GameObject* parent);
};

}  // namespace Stackfall
