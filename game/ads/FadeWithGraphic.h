#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Stackfall::UI {

// Keeps a canvas group as opaque as a graphic that a tweener fades, so what sits on a veil comes and goes
// with it instead of vanishing at the end of the fade.
class FadeWithGraphic : public engine::Cloneable<FadeWithGraphic, engine::Behaviour> {
public:
    engine::Ref<engine::Graphic> source;
    engine::Ref<engine::CanvasGroup> group;

    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};

}  // namespace Stackfall::UI
