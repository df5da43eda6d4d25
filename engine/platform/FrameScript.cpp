/*
 * Keeps scripted input and captures as a flat list of actions keyed by frame number, which the
 * frame loop replays around each frame. Input goes to the platform before it pumps its events, and
 * screenshots are saved after drawing but before presenting. Both passes scan the whole list and
 * remove nothing, so actions may be added in any order, and those sharing a frame run in the order
 * they were added.
 */
#include "engine/platform/FrameScript.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

void FrameScript::AddClick(long frame, Vector2 windowPixel) {
    // A click at frame 5 becomes a press at 5 and a release at 6, so the run must reach frame 6 to
    // deliver the release.
    actions_.push_back({frame, Kind::Press, windowPixel, {}});
    actions_.push_back({frame + 1, Kind::Release, windowPixel, {}});
}

void FrameScript::AddKey(long frame, std::string keyName) {
    // Copies the name, because the release below moves it away.
    actions_.push_back({frame, Kind::KeyPress, {}, keyName});
    actions_.push_back({frame + 1, Kind::KeyRelease, {}, std::move(keyName)});
}

void FrameScript::AddClose(long frame) {
    actions_.push_back({frame, Kind::Close, {}, {}});
}

void FrameScript::AddScreenshot(long frame, std::string path) {
    actions_.push_back({frame, Kind::Screenshot, {}, std::move(path)});
}

void FrameScript::BeforeFrame(long frame, Platform& platform) const {
    for (const Action& action : actions_) {
        if (action.frame != frame) continue;
        switch (action.kind) {
            case Kind::Press:
                platform.InjectPointer(action.position, true);
                break;
            case Kind::Release:
                platform.InjectPointer(action.position, false);
                break;
            case Kind::KeyPress:
            case Kind::KeyRelease:
                if (!platform.InjectKey(action.path, action.kind == Kind::KeyPress))
                    Log::Warning("The platform has no key called {0}\n", action.path);
                break;
            case Kind::Close:
                platform.InjectClose();
                break;
            case Kind::Screenshot:
                break;
        }
    }
}

bool FrameScript::AfterFrame(long frame, Platform& platform) const {
    bool ok = true;
    for (const Action& action : actions_) {
        if (action.frame != frame || action.kind != Kind::Screenshot) continue;
        if (platform.SaveScreenshot(action.path.c_str())) {
            Log::Info("Screenshot of frame {0} written to {1}\n", frame, action.path);
        } else {
            // One failed capture marks the frame as failed, but the frame's remaining screenshots
            // are still attempted.
            ok = false;
        }
    }
    return ok;
}

}  // namespace engine
