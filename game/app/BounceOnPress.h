#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/ScaleTweener.h"

namespace Stackfall::UI {

// Shrinks a button while it is pressed and bounces it back on release, on real time so that it also works
// while the game is paused.
class BounceOnPress : public engine::Cloneable<BounceOnPress, OrvexGameUtils::ComponentBase>,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    float bounceInDuration = 0.2f;
    float bounceOutDuration = 0.4f;
    float pressedScale = 0.8f;
    // The first scale tweener in the object or below it unless set; one is added when there is none.
    engine::Ref<OrvexGameUtils::ScaleTweener> scaleTweener;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall::UI
