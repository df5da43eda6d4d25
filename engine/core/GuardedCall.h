#pragma once

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// The one way the engine hands control to game code (notifications, pointer handlers, event listeners): a
// failure there is logged at error level and the engine goes on, so a faulty callback loses the rest of its
// own call, never the frame or the other listeners. True when the call completed.
template <class F>
bool GuardedCall(F&& call) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (const std::exception& e) {
        Log::Error("{0}\n", e.what());
    } catch (...) {
        Log::Error("A callback failed with something other than an exception\n");
    }
    return false;
}

}  // namespace engine
