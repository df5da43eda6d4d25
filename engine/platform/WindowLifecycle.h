#pragma once

namespace engine {

// Maps what happens to a window onto the application's background notification: minimised or unfocused
// is the background (pause true), restored or focused again is the foreground (pause false).
class WindowLifecycle {
public:
    void Minimized();
    // Restoring brings the window back in front, focused.
    void Restored();
    void FocusLost();
    void FocusGained();

    bool inBackground() const { return minimized_ || unfocused_; }

private:
    void Apply();

    bool minimized_ = false;
    bool unfocused_ = false;
};

}  // namespace engine
