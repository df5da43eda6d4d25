#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

class BridgeGate;
class LevelFloor;

// The gate at a bridge's end, made in place: two posts under a banner that turns the colour of whoever
// completes the bridge, a striped barrier that blocks the way until then, and a portal glow once open.
class GateTemplate {
public:
    static constexpr float HEIGHT = 2.6f;

    // Under `parent`, at its origin and facing its forward axis; `width` is the clear opening.
    static BridgeGate* Build(engine::GameObject* parent, float width, LevelFloor* target);
};

}  // namespace Stackfall
