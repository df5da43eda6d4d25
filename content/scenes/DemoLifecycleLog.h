#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"

namespace Stackfall {

// Says in the log when the application goes to the background, comes back and quits: the demo's way of
// showing that the platform delivers its lifecycle (the smoke test counts these lines).
class DemoLifecycleLog : public engine::Cloneable<DemoLifecycleLog, engine::Behaviour> {
public:
    static constexpr const char* QUIT_MESSAGE = "Demo quit notification";

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace Stackfall
