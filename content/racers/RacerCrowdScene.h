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
    // A floor's share per racer, and a little more.
    static constexpr int BRICK_CAPACITY = 40;

    static void Register();
    static RacerDemoDriver* Build(engine::Scene& scene);
    // Fills every racer's stack once from the level's pool and empties it again, so that the pool and each
    // stack have all the room a match asks of them: what "once warm" means for the step's allocations.
    static void WarmUp(RacerDemoDriver& driver);
};

}  // namespace Stackfall
