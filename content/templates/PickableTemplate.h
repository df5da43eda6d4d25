#pragma once

#include "content/level/LevelLayout.h"
#include "engine/core/GameObject.h"

namespace Stackfall {

class PickablePowerUp;

// A power-up token from primitives: a spinning coin in the power-up's colour, floating over a soft shadow,
// with the power-up's symbol on both faces (a star for power, chevrons for speed, a horseshoe magnet, a
// padlock).
class PickableTemplate {
public:
    static engine::Color ColorOf(int powerUpType);
    static PickablePowerUp* Build(const LevelLayout::Pickable& pickable, engine::GameObject* floorRoot);

private:
    static void Symbol(engine::GameObject* face, int powerUpType);
};

}  // namespace Stackfall
