#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

// A place on a floor where computer racers wander, and where fallen racers may come back.
class AIWanderingPoint : public engine::Cloneable<AIWanderingPoint, OrvexGameUtils::ComponentBase> {
public:
    float rad = 0.4f;
    float height = 1.0f;
    bool canRespawnHere = false;
    engine::Ref<engine::Transform> tr;

    engine::Vector3 centre();
    engine::Vector3 GetRandomPointInside();
    bool IsPointInside(const engine::Vector3& pos);

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall
