#pragma once

#include "content/level/LevelLayout.h"
#include "engine/core/GameObject.h"

namespace Stackfall {

class Podium;

// The 1-2-3 podium from primitives: gold, silver and bronze blocks of falling height with their numbers on
// the front, on a platform with a pillar to the ground, the numbered places on the blocks' tops and the
// camera pose that frames them.
class PodiumTemplate {
public:
    static Podium* Build(const LevelLayout::Podium& podium, engine::GameObject* levelRoot, float groundHeight);

private:
    static void Block(engine::GameObject* root, const LevelLayout::PodiumPlace& place);
    static void Digit(engine::GameObject* block, int digit, float height, float width);
};

}  // namespace Stackfall
