#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/WindowLifecycle.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlGamepads.h"
#include "engine/platform/sdl/WindowViewport.h"

union SDL_Event;
struct SDL_WindowEvent;

namespace engine {

class GlWindow;
class WindowRenderer;

struct SdlPlatformOptions {
    WindowPlacement placement;
    // The layout's width/height: fullscreen on a wider or taller display keeps it, between black bars.
    float letterboxAspect = 9.0f / 16.0f;
    std::string title = "Stackfall";
    std::string contentRoot = ".";  // where sprite picture paths start
};

// The desktop window: an SDL2 window with an OpenGL 3.3 core context that shows the runtime's cameras and
// canvases, mouse and touch as pointers, the keyboard as keys, gamepads as the axes and keys, the window's
// life as the application's (minimised or unfocused: the background; closed: the end), and the audio device
// when there is one. F11 and Alt+Enter switch desktop fullscreen, the picture letterboxed to its portrait
// shape; the drawable size (twice the window's on a 2x display) is the screen the canvases scale to.
class SdlPlatform : public Platform {
public:
    // Null with one line of reason in error when there is no display or no usable OpenGL.
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options, std::string& error);
    ~SdlPlatform() override;

    void Attach(Runtime& runtime) override;
    bool PumpEvents() override;
    float FrameDelta() override;
    void Present() override;
    void WaitForNextFrame() override;
    bool SaveScreenshot(const char* path) override;
    void InjectPointer(Vector2 windowPixel, bool pressed) override;
    bool InjectKey(const std::string& keyName, bool pressed) override;
    void InjectClose() override;
    void Detach() override;

    bool hasAudio() const { return audio_.isOpen(); }
    bool isFullscreen() const;
    void ToggleFullscreen();
    // What the window is now, to remember for the next run: the windowed size and place even while fullscreen.
    WindowPlacement placement() const;
    // Where the picture sits in the drawable surface.
    const WindowViewport& viewport() const { return viewport_; }
    int gamepadCount() const { return gamepads_.count(); }
    // What the last frame drew: draw calls, triangles, culled objects, interface graphics.
    std::string RenderReport() const;

private:
    using Clock = std::chrono::steady_clock;

    SdlPlatform() = default;
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event);
    // True when the key was the window's own (fullscreen) and goes no further.
    bool HandleWindowKey(const SDL_Event& event);
    void RememberWindowed();
    void UpdateSurfaceSize();
    // Window units (mouse events) to screen pixels from the bottom left.
    Vector2 WindowToScreen(float x, float y) const;
    int FingerSlot(int64_t fingerId, bool claim);
    Clock::duration FramePeriod() const;

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<WindowRenderer> renderer_;
    SdlAudioDevice audio_;
    SdlGamepads gamepads_;
    WindowLifecycle lifecycle_;
    WindowViewport viewport_;
    WindowPlacement windowed_;
    float letterboxAspect_ = 9.0f / 16.0f;
    std::vector<int64_t> fingers_;  // slot i holds the SDL finger that is pointer i
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    bool closed_ = false;
    bool attached_ = false;
    float lastDelta_ = 0.0f;
    Clock::time_point lastFrameStart_{};
    Clock::time_point nextFrame_{};
};

}  // namespace engine
