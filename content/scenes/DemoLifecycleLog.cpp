/*
 * Turns the application's pause and quit callbacks into log lines, one for each call.
 */
#include "content/scenes/DemoLifecycleLog.h"

#include "engine/core/Log.h"

namespace Stackfall {

void DemoLifecycleLog::OnApplicationPause(bool paused) {
    engine::Log::Info("Demo application pause: {0}\n", paused);
}

void DemoLifecycleLog::OnApplicationQuit() {
    engine::Log::Info("{0}\n", QUIT_MESSAGE);
}

}  // namespace Stackfall
