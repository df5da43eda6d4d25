#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

class AdOverlay;

// The advert screens over everything else on the canvas: the overlay (a dark veil with its loading,
// success and failure cards) and, beside it, the bare video waiting screen. Both start inactive; build
// them after the other screens so that they draw on top.
class AdOverlayLayout {
public:
    static AdOverlay* Build(engine::GameObject* canvas);
};

}  // namespace Stackfall
