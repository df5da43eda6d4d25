#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Process-wide application facts: version, data folder, quit request, frame-rate target, lifecycle.
class Application {
public:
    static std::string version();

    // $XDG_DATA_HOME/stackfall, else ~/.local/share/stackfall, unless overridden (--data-dir, tests).
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);
    static void ClearPersistentDataPathOverride();

    static void Quit();
    static bool isQuitRequested();
    static void ClearQuitRequest();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static bool isPaused();
    // The platform tells the application it went to the background (true) or came back (false);
    // every active behaviour hears OnApplicationPause on a real change.
    static void SendPause(bool paused);
    // Delivers OnApplicationQuit to every active behaviour, once per process run.
    static void SendQuit();
    static bool hasSentQuit();
    static void ResetLifecycle();  // tests: a fresh lifecycle for a fresh runtime
};

}  // namespace engine
