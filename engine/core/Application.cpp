/*
 * Holds process-wide state in one function-local object, independent of any Runtime, and passes
 * pause and quit on to the current runtime if there is one. Quit merely raises a flag to be
 * polled, while SendQuit makes the broadcast.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct AppState {
    std::optional<std::filesystem::path> dataPathOverride;
    bool quitRequested = false;
    int targetFrameRate = -1;
    bool paused = false;
    bool quitSent = false;
};

AppState& State() {
    // Built on the first call, so its use does not depend on static initialisation order.
    static AppState state;
    return state;
}

}  // namespace

std::string Application::version() {
    return STACKFALL_VERSION;
}

std::filesystem::path Application::persistentDataPath() {
    if (State().dataPathOverride) return *State().dataPathOverride;
    // A variable set to an empty string counts as unset; without HOME as well, the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "stackfall";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "stackfall";
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
    State().dataPathOverride = path;
}
void Application::ClearPersistentDataPathOverride() {
    State().dataPathOverride.reset();
}

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::isQuitRequested() {
    return State().quitRequested;
}
void Application::ClearQuitRequest() {
    State().quitRequested = false;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

bool Application::isPaused() {
    return State().paused;
}

void Application::SendPause(bool paused) {
    if (State().paused == paused) return;
    // Stored before the broadcast, so handlers that read isPaused() see the new value.
    State().paused = paused;
    if (Runtime::HasCurrent()) Runtime::Current().BroadcastApplicationPause(paused);
}

void Application::SendQuit() {
    if (State().quitSent) return;
    // Latched first, so a handler that calls SendQuit again returns at once instead of recursing.
    State().quitSent = true;
    if (Runtime::HasCurrent()) Runtime::Current().BroadcastApplicationQuit();
}

bool Application::hasSentQuit() {
    return State().quitSent;
}

// The data path override and the frame-rate target are left as they are.
void Application::ResetLifecycle() {
    State().paused = false;
    State().quitSent = false;
    State().quitRequested = false;
}

}  // namespace engine
