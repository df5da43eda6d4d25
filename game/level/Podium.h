#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

// Where the racers jump when a match ends, with the camera pose that frames it. The camera is only a pose
// for the gameplay camera to move to, so it never renders by itself. The level fires the events.
class Podium : public engine::Cloneable<Podium, OrvexGameUtils::ComponentBase> {
public:
    engine::Ref<engine::Camera> podiumCam;
    engine::Event<> onLevelEnd;
    engine::Event<> onLevelReset;

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall
