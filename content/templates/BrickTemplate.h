#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

// The pooled brick: a small slab in its faction's colour with a lighter top (on a "Visual" child that its
// tweeners scale and tint), a kinematic body, a solid collider for its flights as a scattered brick and a
// pick-up trigger on the pickable layer.
class BrickTemplate {
public:
    static constexpr const char* PATH = "Level/Brick";
    static constexpr float STACK_HEIGHT = 0.3f;

    // Makes the template available through engine::Resources.
    static void Register();
    static engine::GameObject* Build();
};

}  // namespace Stackfall
