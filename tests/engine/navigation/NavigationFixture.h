#pragma once

#include <string>

#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSystem.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {

// A 20 x 20 floor whose top is at y = 0, with helpers for walls and other baked boxes.
class NavigationFixture : public RuntimeFixture {
protected:
    engine::NavMeshSource* Box(const std::string& name, const engine::Vector3& center,
                               const engine::Vector3& size, int area = 0) {
        engine::GameObject* go = Make(name);
        go->transform()->SetPosition(center);
        auto* source = go->AddComponent<engine::NavMeshSource>();
        source->size = size;
        source->area = area;
        return source;
    }
    void Floor() { Box("floor", {0, -0.5f, 0}, {20, 1, 20}); }
    // A wall across the floor at z = 0 from x = -10 to 10, open between gapFrom and gapTo.
    void WallWithGap(float gapFrom, float gapTo) {
        Wall(-10, gapFrom);
        Wall(gapTo, 10);
    }
    // A wall segment 2 high and 0.4 thick along z = 0.
    void Wall(float fromX, float toX) { Box("wall", {(fromX + toX) / 2, 1, 0}, {toX - fromX, 2, 0.4f}); }
    engine::NavMeshSystem& nav() { return runtime->GetOrAddSystem<engine::NavMeshSystem>(); }
};

}  // namespace stackfall_test
