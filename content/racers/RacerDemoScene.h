#pragma once

#include <filesystem>

namespace engine {
class Scene;
}

namespace Stackfall {

class RacerDemoDriver;

// The racer demo: the "RacerDemo" layout (two floors and a bridge) with one racer in a skin that a script
// steers to collect its bricks and build the bridge, and a driver that resets and starts it as a match.
class RacerDemoScene {
public:
    static constexpr const char* NAME = "RacerDemo";
    static constexpr const char* SKIN = "Skins/Knights/Gold";
    static constexpr int FACTION = 1;
    static constexpr int BRICKS_PER_TRIP = 6;

    // Registers the scene; each build reads the layout from `contentFolder`/data/scenes.
    static void Register(const std::filesystem::path& contentFolder);
    // The driver, or null when the layout did not build.
    static RacerDemoDriver* Build(engine::Scene& scene, const std::filesystem::path& contentFolder);
};

}  // namespace Stackfall
