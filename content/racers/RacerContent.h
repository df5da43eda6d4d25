#pragma once

namespace Stackfall {

// Everything the racers bring to the game's content: the racer and skin templates under their resource
// paths, and the "RacerDemo" and "RacerCrowd" scenes.
class RacerContent {
public:
    static void Register();
};

}  // namespace Stackfall
