#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

class EffectState;

namespace UI {

// A small timer of one running effect on a racer's name tag: shown while the effect runs, its bar moving
// or shrinking as the effect's time runs out.
class PlayerStateIndicator : public engine::Cloneable<PlayerStateIndicator, OrvexGameUtils::ComponentBase> {
public:
    engine::Ref<engine::GameObject> barObject;
    bool move = false;
    engine::Vector3 barPosStart = {0.0f, 0.0f, 0.0f};
    engine::Vector3 barPosEnd = {-1.0f, 0.0f, 0.0f};
    bool scale = false;
    engine::Vector3 barScaleStart = {1.0f, 1.0f, 1.0f};
    engine::Vector3 barScaleEnd = {0.00001f, 1.0f, 1.0f};

    // Absent or not running: hidden. Called every frame, so it changes only what moved.
    void Sync(const EffectState* effectState);
};

}  // namespace UI
}  // namespace Stackfall
