#pragma once

#include "content/level/LevelLayout.h"
#include "engine/core/GameObject.h"

namespace Stackfall {

class DeathZone;

// A death zone and its look: drowning zones are rippling water in a stone rim, burning ones a glowing pit
// of embers with flames; a drop (the volume under the level) is only its trigger. Water and fire pits are
// left out of the navigation mesh, so computer racers walk round them.
class DeathZoneTemplate {
public:
    static constexpr int DROWNING = 1;
    static constexpr int FALL = 2;
    static constexpr int BURNED = 8;

    // At `origin` (world) under `parent`; the box stands on the origin.
    static DeathZone* Build(const LevelLayout::Zone& zone, engine::GameObject* parent, const engine::Vector3& origin);

private:
    static void Water(engine::GameObject* root, const engine::Vector3& size);
    static void Fire(engine::GameObject* root, const engine::Vector3& size);
    static void Rim(engine::GameObject* root, const engine::Vector3& size, const engine::Color& color);
    static void KeepOffMesh(engine::GameObject* root, const engine::Vector3& size);
};

}  // namespace Stackfall
