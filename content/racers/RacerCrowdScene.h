#pragma once

namespace engine {
class Scene;
}

namespace Stackfall {

class RacerDemoDriver;

// Eight racers, one of each faction and each in another skin, collecting their bricks among 300 on one wide
// floor under scripted commanders: the load of a full match's racers on the physics step, for measuring
// and for watching ("RacerCrowd").
class RacerCrowdScene {
public:
    static constexpr const char* NAME = "RacerCrowd";
    static constexpr int RACERS = 8;
    static constexpr int BRICK_COLUMNS = 20;
    static constexpr int BRICK_ROWS = 15;

    static void Register();
    static RacerDemoDriver* Build(engine::Scene& scene);
};

}  // namespace Stackfall
