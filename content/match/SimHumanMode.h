#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Stackfall {

// Who sits in the human's seat of a simulated match. The seat stays the level's local player whichever it
// is, so rubber-banding, the pause at the human's death and "all humans dead" keep their meaning.
enum class SimHumanMode { Ai, Proxy, Idle };

// The modes' names on the command line and in the run's JSON.
class SimHumanModes {
public:
    static std::optional<SimHumanMode> Parse(std::string_view name);
    static std::string Name(SimHumanMode mode);
};

}  // namespace Stackfall
