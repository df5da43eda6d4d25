#pragma once

#include <functional>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/DelayedAction.h"
#include "framework/tweening/ColorTweener.h"
#include "game/app/GameAppState.h"

namespace Stackfall {

// A bare waiting screen for an advert: a veil and a line of text, left with the back key.
class VideoAdLoader : public engine::Cloneable<VideoAdLoader, GameAppState> {
public:
    using Callback = std::function<void()>;

    Callback onSuccess;
    Callback onFailure;
    bool autoClose = false;
    engine::Ref<engine::Graphic> bg;
    engine::Ref<engine::Text> infoLabel;
    engine::Ref<OrvexGameUtils::DelayedAction> delayedAction;
    engine::Ref<OrvexGameUtils::ColorTweener> bgTweener;

    void CustomStart(OrvexGameUtils::AppState* parentState, Callback onSuccess, Callback onFailure);
    // The player gives up waiting: the failure callback, once.
    void GoBack();

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
    void OnUpdateState() override;
};

}  // namespace Stackfall
