#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"

namespace Stackfall {

class GameplayMode;

// The desktop's ways into the pause menu: P or a gamepad's Start, and the window losing its focus, pause a
// running match through the gameplay mode's own pause entry, as the in-match pause button does. Only a
// match in progress with no screen over it pauses; regaining the focus leaves the menu for the player to
// close. Lives on an object that stays active, so it hears the focus change while the mode runs.
class PauseShortcuts : public engine::Cloneable<PauseShortcuts, engine::Behaviour> {
public:
    engine::Ref<GameplayMode> gameplay;

    // Whether a request now would pause: the mode runs a match in progress, unpaused, with nothing above.
    bool CanPause() const;
    // How many times the pause entry was called, for tests and the log.
    int requestCount() const { return requestCount_; }

    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void RequestPause();

    int requestCount_ = 0;
};

}  // namespace Stackfall
