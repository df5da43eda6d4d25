/*
 * Maps each seat mode to its word and back; words match exactly, case included, and any other
 * yields nullopt, so a caller can tell a wrong word from the default.
 */
#include "content/match/SimHumanMode.h"

namespace Stackfall {

std::optional<SimHumanMode> SimHumanModes::Parse(std::string_view name) {
    if (name == "ai") return SimHumanMode::Ai;
    if (name == "proxy") return SimHumanMode::Proxy;
    if (name == "idle") return SimHumanMode::Idle;
    return std::nullopt;
}

std::string SimHumanModes::Name(SimHumanMode mode) {
    switch (mode) {
        case SimHumanMode::Proxy:
            return "proxy";
        case SimHumanMode::Idle:
            return "idle";
        case SimHumanMode::Ai:
            break;
    }
    return "ai";
}

}  // namespace Stackfall
