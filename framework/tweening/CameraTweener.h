#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/tweening/CameraTweenTarget.h"
#include "framework/tweening/Tweener.h"

namespace OrvexGameUtils {

// Moves and turns the camera on its own object and changes its field of view, all three clamped at the
// target.
class CameraTweener : public engine::Cloneable<CameraTweener, Tweener<CameraTweenTarget>> {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> tr;

    void Apply(float t) override;
    void OnStart(const CameraTweenTarget& targetVal) override;

protected:
    void OnInitComponent() override;
};

}  // namespace OrvexGameUtils
