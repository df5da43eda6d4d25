#pragma once

#include <array>

#include "content/level/LevelLayout.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace Stackfall {

class Level;
class LevelFloor;

// Turns a level layout into the scene's objects: the Level root with its optimiser, colours, brick and
// step templates and starting floor; each floor with its slab, volume, tier, spawn points and bridges
// (rails, gate, waypoints, navigation ramp), its obstacles, power-up tokens, finish and death zones; the
// level's own zones (the drop under everything); the podium; the ground or water; camera, light, ambient
// and fog.
class LevelLayoutBuilder {
public:
    struct Options {
        int racerCount = 4;
        std::array<engine::Color, 8> factionColors{};
        bool hasFactionColors = false;
        // Spawn every faction's bricks on the starting floor once the level wakes, as a match would start.
        bool previewStart = true;
    };

    static Level* Build(const LevelLayout& layout, const Options& options);

private:
    LevelLayoutBuilder(const LevelLayout& layout, const Options& options);

    Level* BuildLevel();
    void BuildCamera(Level* level);
    void BuildLight();
    void BuildGround();
    LevelFloor* BuildFloor(const LevelLayout::Floor& floor, engine::GameObject* parent);
    void BuildFloorPoints(const LevelLayout::Floor& floor, engine::GameObject* root);
    void BuildBridge(const LevelLayout::Bridge& bridge, engine::GameObject* floorRoot);
    void BuildTrampoline(const LevelLayout::Trampoline& trampoline, engine::GameObject* floorRoot);
    void BuildFloorItems(const LevelLayout::Floor& floor, engine::GameObject* root);
    void BuildTemplates(Level* level);

    const LevelLayout& layout_;
    Options options_;
    std::vector<engine::GameObject*> floorRoots_;  // by floor index, during the build only
    std::vector<LevelFloor*> floors_;
};

}  // namespace Stackfall
