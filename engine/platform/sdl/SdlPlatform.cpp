/*
 * Runs the window's side of each frame: SDL events are drained into the engine's input queue, the
 * lifecycle and the surface size, then the picture is swapped and audio topped up. The viewport
 * fitted in UpdateSurfaceSize serves both drawing and pointer mapping, so the two agree on where
 * the picture lies. Attach ties the platform to a runtime's render system and Detach unties it; in
 * between, size and visibility changes are passed on. Injected input is pushed as SDL events and
 * takes the same path as real input. Present hands audio the delta that FrameDelta last measured.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/ForeignLeakScope.h"
#include "engine/platform/sdl/GlRenderSystem.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/platform/sdl/SdlKeyMap.h"
#include "engine/platform/sdl/WindowRenderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

constexpr int DEFAULT_FRAME_RATE = 60;
// Serves twice: as FingerSlot's answer for an unknown finger and as the mark of a free entry in
// fingers_.
constexpr int NO_FINGER = -1;

const char* GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a null pointer must not be logged as text.
    return text ? text : "?";
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options, std::string& error) {
    ForeignLeakScope foreignLibraries;
    // SIGINT and SIGTERM are the frame loop's to handle, so the quit notification still goes out.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A touch is a pointer of its own, not a pretend mouse as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Mesa's software rasteriser starts a thread per CPU. For a phone-sized window, handing each frame's
    // tiles to a dozen threads and gathering them again costs more CPU than the threads save; two keep
    // the frame's wall time short. A count the user set wins, and other drivers do not read the variable.
    setenv("LP_NUM_THREADS", "2", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        // No SdlPlatform exists yet whose destructor could shut SDL down, so it is done by hand.
        SDL_Quit();
        return nullptr;
    }
    // From here on the destructor cleans up, so later failures just set the error and return null.
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->letterboxAspect_ = options.letterboxAspect;
    platform->windowed_ = options.placement;
    // windowed_ describes the window to come back to from fullscreen, so its flag stays off even
    // when the game starts fullscreen.
    platform->windowed_.fullscreen = false;
    platform->window_ = GlWindow::Create(options.title, options.placement, error);
    if (!platform->window_) return nullptr;
    Log::Info("OpenGL {0} on {1}\n", GlString(GL_VERSION), GlString(GL_RENDERER));
    platform->renderer_ = std::make_unique<WindowRenderer>(options.contentRoot);
    if (!platform->renderer_->Initialise(platform->window_->sdlWindow(), platform->window_->glContext())) {
        error = "the OpenGL renderer cannot start (see the log above)";
        return nullptr;
    }
    // Audio and pads are optional: their reasons go into local strings, so a failure is logged and
    // the caller's error stays untouched.
    std::string audioError;
    if (!platform->audio_.Open(audioError))
        Log::Info("No audio device ({0}); the game runs silent\n", audioError);
    std::string padError;
    if (!platform->gamepads_.Open(padError)) Log::Info("No gamepad support ({0})\n", padError);
    // Started in a window, the real size and position replace the requested ones. Started
    // fullscreen, the options' placement is kept for the first toggle back.
    if (!platform->window_->isFullscreen()) platform->RememberWindowed();
    platform->UpdateSurfaceSize();
    return platform;
}

SdlPlatform::~SdlPlatform() {
    ForeignLeakScope foreignLibraries;
    // attached_ is still set when Detach was not called; HasCurrent guards against a runtime that
    // has already gone.
    if (attached_ && Runtime::HasCurrent()) {
        if (auto* system = Runtime::Current().GetSystem<GlRenderSystem>()) system->Disconnect();
    }
    // Left to the member's own destructor, the pads would be closed only after SDL_Quit below.
    gamepads_.Close();
    renderer_.reset();  // its GL objects go while the context lives
    window_.reset();
    SDL_Quit();
}

void SdlPlatform::Attach(Runtime& runtime) {
    attached_ = true;
    // Refreshed before Connect, so the render system starts with the drawable's present size.
    UpdateSurfaceSize();
    runtime.GetOrAddSystem<GlRenderSystem>().Connect(renderer_.get(), surfaceWidth_, surfaceHeight_);
    // Restarting both clocks keeps the time spent before attaching out of the first delta and the
    // pacing.
    lastFrameStart_ = Clock::now();
    nextFrame_ = lastFrameStart_;
    // Nothing has been measured yet, so a nominal 1/60 s stands in until FrameDelta runs.
    lastDelta_ = 1.0f / DEFAULT_FRAME_RATE;
}

// Call this while the runtime is still current: unlike the destructor, it uses Runtime::Current()
// without asking HasCurrent. A second call does nothing.
void SdlPlatform::Detach() {
    if (!attached_) return;
    if (auto* system = Runtime::Current().GetSystem<GlRenderSystem>()) system->Disconnect();
    attached_ = false;
}

bool SdlPlatform::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    gamepads_.QueueAxes(InputSystem::Current());
    // closed_ is not cleared again, so after a close request each later call returns false too.
    return !closed_;
}

// Measures from call to call, so the wait between frames is included. Call it once a frame: a
// second call would return almost zero, and Present would pass that on to the audio.
float SdlPlatform::FrameDelta() {
    const Clock::time_point now = Clock::now();
    lastDelta_ = std::chrono::duration<float>(now - lastFrameStart_).count();
    lastFrameStart_ = now;
    return lastDelta_;
}

void SdlPlatform::Present() {
    {
        // The scope ends with the swap, so the audio update below runs outside it.
        ForeignLeakScope driver;
        window_->Swap();
    }
    audio_.Update(AudioSystem::Current(), lastDelta_);
}

SdlPlatform::Clock::duration SdlPlatform::FramePeriod() const {
    // A target of zero or less means the default, which also keeps the division below valid: 30
    // gives about 33.3 ms, 0 gives about 16.7 ms.
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : DEFAULT_FRAME_RATE;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

void SdlPlatform::WaitForNextFrame() {
    const Clock::duration period = FramePeriod();
    // The deadline moves by a fixed period instead of being set from now, so small delays do not
    // add up. With a 10 ms period and a deadline of 100 ms, arriving at 105 returns at once and
    // the next deadline is 110. Arriving at 125 is more than a period late, so the deadline
    // becomes 125 and the next one 135.
    nextFrame_ += period;
    const Clock::time_point now = Clock::now();
    // After a stall the pace starts again from now rather than racing to catch up.
    if (nextFrame_ + period < now) nextFrame_ = now;
    std::this_thread::sleep_until(nextFrame_);
}

bool SdlPlatform::SaveScreenshot(const char* path) {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    // Stands as the reason when ReadPixels fails, since Write is then skipped; otherwise Write is
    // handed the string for its own reason.
    std::string error = "the picture cannot be read back";
    if (!window_->ReadPixels(rgba, width, height) || !PngWriter::Write(path, rgba, width, height, error)) {
        Log::Error("Screenshot {0} failed: {1}\n", path, error);
        return false;
    }
    return true;
}

// Converts to window units only for Handle to convert back, so an injected press goes through the
// same mapping as a real one. Screen Y grows upward: on a surface 800 high, y = 200 becomes 600.
void SdlPlatform::InjectPointer(Vector2 windowPixel, bool pressed) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_->GetWindowSize(ww, wh);
    window_->GetDrawableSize(dw, dh);
    // Pixels of the picture from its top left to window units, which is what SDL reports the mouse in.
    const Vector2 screen = {windowPixel.x, static_cast<float>(surfaceHeight_) - windowPixel.y};
    const Vector2 window = viewport_.ScreenToWindow(screen, {static_cast<float>(ww), static_cast<float>(wh)},
                                                    {static_cast<float>(dw), static_cast<float>(dh)});
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window_->windowId();
    // Must differ from SDL_TOUCH_MOUSEID, or Handle would drop the event.
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(window.x);
    event.button.y = static_cast<int>(window.y);
    // Only queued here; it takes effect when PumpEvents next drains the events.
    SDL_PushEvent(&event);
}

// Names are matched exactly, case included; an unknown name pushes nothing and returns false.
bool SdlPlatform::InjectKey(const std::string& keyName, bool pressed) {
    struct Named {
        const char* name;
        SDL_Keycode key;
        Uint16 mod;
    };
    static constexpr Named KEYS[] = {{"F11", SDLK_F11, KMOD_NONE},     {"Alt+Enter", SDLK_RETURN, KMOD_LALT},
                                     {"Enter", SDLK_RETURN, KMOD_NONE}, {"Space", SDLK_SPACE, KMOD_NONE},
                                     {"P", SDLK_p, KMOD_NONE},          {"Escape", SDLK_ESCAPE, KMOD_NONE}};
    for (const Named& named : KEYS) {
        if (keyName != named.name) continue;
        SDL_Event event{};
        event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = window_->windowId();
        event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = named.key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(named.key);
        // Alt+Enter is a single Return event carrying the Alt modifier, which is what
        // HandleWindowKey tests; no separate Alt key event is sent.
        event.key.keysym.mod = named.mod;
        SDL_PushEvent(&event);
        return true;
    }
    return false;
}

bool SdlPlatform::isFullscreen() const {
    return window_->isFullscreen();
}

void SdlPlatform::ToggleFullscreen() {
    const bool toFullscreen = !window_->isFullscreen();
    // Has to come before the switch, because afterwards the window reports its fullscreen size and
    // position.
    if (toFullscreen) RememberWindowed();
    (void)window_->SetFullscreen(toFullscreen, windowed_);  // a refusal is logged; the picture follows what is
    UpdateSurfaceSize();
}

WindowPlacement SdlPlatform::placement() const {
    // While fullscreen, the size and position returned are those of the window to go back to; only
    // the flag tells the present state.
    WindowPlacement now = windowed_;
    now.fullscreen = window_->isFullscreen();
    if (!now.fullscreen) {
        window_->GetWindowSize(now.width, now.height);
        window_->GetPosition(now.x, now.y);
        now.positioned = true;
    }
    return now;
}

void SdlPlatform::RememberWindowed() {
    window_->GetWindowSize(windowed_.width, windowed_.height);
    window_->GetPosition(windowed_.x, windowed_.y);
    windowed_.positioned = true;
}

// Takes repeats and releases of the toggle keys as well, so they do not reach the game, but acts
// only on the first press; holding F11 does not flicker. Alt is judged per event: if it is let go
// before Enter, the release of Enter goes on to the game.
bool SdlPlatform::HandleWindowKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    const bool toggle = key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt);
    if (!toggle) return false;
    if (event.type == SDL_KEYDOWN && !event.key.repeat) ToggleFullscreen();
    return true;
}

void SdlPlatform::InjectClose() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window_->windowId();
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

std::string SdlPlatform::RenderReport() const {
    const SceneRenderer::Counters& last = renderer_->scene().lastFrame();
    return "last frame: " + std::to_string(last.drawCalls) + " draw calls, " +
           std::to_string(last.triangles) + " triangles, " + std::to_string(last.culled) + " culled; " +
           std::to_string(renderer_->canvas().lastGraphicCount()) + " interface graphics; audio " +
           (audio_.isOpen() ? "on" : "off") + "\n";
}

void SdlPlatform::Handle(const SDL_Event& event) {
    InputSystem& input = InputSystem::Current();
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            closed_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            lifecycle_.Minimized();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            lifecycle_.Restored();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (HandleWindowKey(event)) break;
            // A held key counts as one press, so its repeats are not queued.
            if (!event.key.repeat)
                input.QueueKey(SdlKeyMap::ToKeyCode(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            input.QueueText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            input.QueuePointer(
                Pointer::MOUSE_ID, event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is hovering and is not queued.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
            input.QueuePointer(
                Pointer::MOUSE_ID, TouchPhase::Moved,
                WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim a slot; motion or lifting of an unknown finger
            // gets NO_FINGER and is dropped.
            const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot == NO_FINGER) break;
            // Finger positions are fractions of the window.
            int ww = 0, wh = 0;
            window_->GetWindowSize(ww, wh);
            const Vector2 screen = WindowToScreen(event.tfinger.x * static_cast<float>(ww),
                                                  event.tfinger.y * static_cast<float>(wh));
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            input.QueuePointer(slot, phase, screen);
            // Freed only after the Ended phase is queued under this slot, so the next finger down
            // can reuse the number.
            if (event.type == SDL_FINGERUP) fingers_[static_cast<size_t>(slot)] = NO_FINGER;
            break;
        }
        default:
            gamepads_.Handle(event, input);
            break;
    }
}

void SdlPlatform::HandleWindow(const SDL_WindowEvent& event) {
    // Null until attached; the lifecycle is told of changes either way.
    GlRenderSystem* system = attached_ ? Runtime::Current().GetSystem<GlRenderSystem>() : nullptr;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSurfaceSize();
            // Sizes reported while fullscreen must not overwrite the window to return to.
            if (!window_->isFullscreen()) RememberWindowed();
            break;
        case SDL_WINDOWEVENT_MOVED:
            if (!window_->isFullscreen()) RememberWindowed();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            lifecycle_.Minimized();
            if (system) system->SetVisible(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back maximised, so both events make it visible again.
        case SDL_WINDOWEVENT_MAXIMIZED:
            lifecycle_.Restored();
            if (system) system->SetVisible(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            lifecycle_.FocusLost();
            // Whatever is held is let go with the focus, so nothing stays pressed while input goes
            // to another window.
            InputSystem::Current().QueueReleaseAll();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            lifecycle_.FocusGained();
            break;
        default:
            break;
    }
}

// The screen the game sees is the picture's rectangle: the whole drawable surface in a window, the portrait
// rectangle between the bars fullscreen. Drawable pixels, so a 2x display gives the canvases twice the pixels.
void SdlPlatform::UpdateSurfaceSize() {
    int dw = 0, dh = 0;
    window_->GetDrawableSize(dw, dh);
    viewport_ = WindowViewport::Fit(dw, dh, window_->isFullscreen(), letterboxAspect_);
    surfaceWidth_ = viewport_.width;
    surfaceHeight_ = viewport_.height;
    if (renderer_) renderer_->SetViewport(viewport_, dw, dh);
    // An empty surface leaves the game's last resolution standing, though the renderer already has
    // the new viewport.
    if (!Runtime::HasCurrent() || surfaceWidth_ <= 0 || surfaceHeight_ <= 0) return;
    Screen::SetResolution(surfaceWidth_, surfaceHeight_);
    // Screen is kept up to date for any current runtime, the render system only for an attached
    // one.
    if (!attached_) return;
    if (auto* system = Runtime::Current().GetSystem<GlRenderSystem>()) system->SetSurfaceSize(surfaceWidth_, surfaceHeight_);
}

Vector2 SdlPlatform::WindowToScreen(float x, float y) const {
    // Window units and drawable pixels differ on dense displays: in a window 400 units wide with
    // 800 pixels, x = 100 lies at pixel 200. Both sizes are therefore read afresh and passed on.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_->GetWindowSize(ww, wh);
    window_->GetDrawableSize(dw, dh);
    return viewport_.WindowToScreen({x, y}, {static_cast<float>(ww), static_cast<float>(wh)},
                                    {static_cast<float>(dw), static_cast<float>(dh)});
}

int SdlPlatform::FingerSlot(int64_t fingerId, bool claim) {
    // Known fingers are looked up first even when claiming, so a repeated down event keeps its
    // slot.
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == fingerId) return static_cast<int>(i);
    }
    if (!claim) return NO_FINGER;
    // The lowest free slot is taken: with two fingers in 0 and 1, lifting the first lets a third
    // take 0 while the second keeps 1.
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == NO_FINGER) {
            fingers_[i] = fingerId;
            return static_cast<int>(i);
        }
    }
    // The list grows to the largest number of fingers held at once and does not shrink, so slots
    // in use keep their index.
    fingers_.push_back(fingerId);
    return static_cast<int>(fingers_.size()) - 1;
}

}  // namespace engine
