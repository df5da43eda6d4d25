#pragma once

#include "content/level/LevelLayout.h"
#include "engine/core/GameObject.h"

namespace Stackfall {

class Slide;

// A chute from primitives: a bright trough laid along the slide's course with a low rail on each side, a
// station arch at its top with the trigger a racer walks into, and its sleds waiting there with their
// whoosh.
class SlideTemplate {
public:
    static constexpr float WIDTH = 1.6f;

    static Slide* Build(const LevelLayout::Slide& slide, engine::GameObject* floorRoot);

private:
    static void Chute(engine::GameObject* root, const std::vector<engine::Vector3>& points);
};

}  // namespace Stackfall
