#include "engine/platform/WindowLifecycle.h"

#include "engine/core/Application.h"

namespace engine {

void WindowLifecycle::Minimized() {
    minimized_ = true;
    Apply();
}

void WindowLifecycle::Restored() {
    minimized_ = false;
    unfocused_ = false;
    Apply();
}

void WindowLifecycle::FocusLost() {
    unfocused_ = true;
    Apply();
}

void WindowLifecycle::FocusGained() {
    unfocused_ = false;
    Apply();
}

void WindowLifecycle::Apply() {
    // SendPause notifies only on a real change, so repeated window events stay quiet.
    Application::SendPause(inBackground());
}

}  // namespace engine
