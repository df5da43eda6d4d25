#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Stackfall {

class CoinFountain;

// The coin shower of the reward screens, on a screen's canvas: a full-screen element holding the fountain,
// the UI kit's gold coin as its (hidden) coin image, a speaker with a coin-rattle loop and a chime for the
// finish. The screen points it at its coin counter.
class CoinFountainTemplate {
public:
    static constexpr float COIN_SIZE = 96.0f;

    // target may be none (the coins then gather at the fountain's centre); start likewise.
    static CoinFountain* Build(engine::GameObject* canvasParent, engine::Transform* start = nullptr,
                               engine::Transform* target = nullptr);
};

}  // namespace Stackfall
