#pragma once

#include <functional>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/app/SimpleMainMenuScreen.h"

namespace Stackfall {

// A bare wardrobe page under the main menu: a list and nothing else. The shop's skin page in its edit
// section is what the menus open; this one only shows its scene object while it runs.
class SkinEditScreen : public engine::Cloneable<SkinEditScreen, UI::SimpleMainMenuScreen> {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Transform> list;

    // The return action and the animation switch are taken for symmetry with the other screens; unused.
    void CustomStart(OrvexGameUtils::AppState* parentState, Action onReturn = {}, bool skipAnim = false);
};

}  // namespace Stackfall
