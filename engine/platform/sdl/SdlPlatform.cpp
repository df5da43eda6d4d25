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
constexpr int NO_FINGER = -1;

const char* GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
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
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->window_ = GlWindow::Create(options.title, options.width, options.height, error);
    if (!platform->window_) return nullptr;
    Log::Info("OpenGL {0} on {1}\n", GlString(GL_VERSION), GlString(GL_RENDERER));
    platform->renderer_ = std::make_unique<WindowRenderer>(options.contentRoot);
    if (!platform->renderer_->Initialise(platform->window_->sdlWindow(), platform->window_->glContext())) {
        error = "the OpenGL renderer cannot start (see the log above)";
        return nullptr;
    }
    std::string audioError;
    if (!platform->audio_.Open(audioError))
        Log::Info("No audio device ({0}); the game runs silent\n", audioError);
    platform->UpdateSurfaceSize();
    return platform;
}

SdlPlatform::~SdlPlatform() {
    ForeignLeakScope foreignLibraries;
    if (attached_ && Runtime::HasCurrent()) {
        if (auto* system = Runtime::Current().GetSystem<GlRenderSystem>()) system->Disconnect();
    }
    renderer_.reset();  // its GL objects go while the context lives
    window_.reset();
    SDL_Quit();
}

void SdlPlatform::Attach(Runtime& runtime) {
    attached_ = true;
    UpdateSurfaceSize();
    runtime.GetOrAddSystem<GlRenderSystem>().Connect(renderer_.get(), surfaceWidth_, surfaceHeight_);
    lastFrameStart_ = Clock::now();
    nextFrame_ = lastFrameStart_;
    lastDelta_ = 1.0f / DEFAULT_FRAME_RATE;
}

void SdlPlatform::Detach() {
    if (!attached_) return;
    if (auto* system = Runtime::Current().GetSystem<GlRenderSystem>()) system->Disconnect();
    attached_ = false;
}

bool SdlPlatform::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !closed_;
}

float SdlPlatform::FrameDelta() {
    const Clock::time_point now = Clock::now();
    lastDelta_ = std::chrono::duration<float>(now - lastFrameStart_).count();
    lastFrameStart_ = now;
    return lastDelta_;
}

void SdlPlatform::Present() {
    {
        ForeignLeakScope driver;
        window_->Swap();
    }
    audio_.Update(AudioSystem::Current(), lastDelta_);
}

SdlPlatform::Clock::duration SdlPlatform::FramePeriod() const {
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : DEFAULT_FRAME_RATE;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

void SdlPlatform::WaitForNextFrame() {
    const Clock::duration period = FramePeriod();
    nextFrame_ += period;
    const Clock::time_point now = Clock::now();
    // After a stall the pace starts again from now rather than racing to catch up.
    if (nextFrame_ + period < now) nextFrame_ = now;
    std::this_thread::sleep_until(nextFrame_);
}

bool SdlPlatform::SaveScreenshot(const char* path) {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    std::string error = "the picture cannot be read back";
    if (!window_->ReadPixels(rgba, width, height) || !PngWriter::Write(path, rgba, width, height, error)) {
        Log::Error("Screenshot {0} failed: {1}\n", path, error);
        return false;
    }
    return true;
}

void SdlPlatform::InjectPointer(Vector2 windowPixel, bool pressed) {
    int ww = 0, wh = 0;
    window_->GetWindowSize(ww, wh);
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window_->windowId();
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // Pixels of the picture to window units, which is what SDL reports the mouse in.
    event.button.x =
        static_cast<int>(windowPixel.x * static_cast<float>(ww) / static_cast<float>(surfaceWidth_));
    event.button.y =
        static_cast<int>(windowPixel.y * static_cast<float>(wh) / static_cast<float>(surfaceHeight_));
    SDL_PushEvent(&event);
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
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
            input.QueuePointer(
                Pointer::MOUSE_ID, TouchPhase::Moved,
                WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot == NO_FINGER) break;
            // Finger positions are fractions of the window.
            const Vector2 screen = {event.tfinger.x * static_cast<float>(surfaceWidth_),
                                    (1.0f - event.tfinger.y) * static_cast<float>(surfaceHeight_)};
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            input.QueuePointer(slot, phase, screen);
            if (event.type == SDL_FINGERUP) fingers_[static_cast<size_t>(slot)] = NO_FINGER;
            break;
        }
        default:
            break;
    }
}

void SdlPlatform::HandleWindow(const SDL_WindowEvent& event) {
    GlRenderSystem* system = attached_ ? Runtime::Current().GetSystem<GlRenderSystem>() : nullptr;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSurfaceSize();
            if (system) system->SetSurfaceSize(surfaceWidth_, surfaceHeight_);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            lifecycle_.Minimized();
            if (system) system->SetVisible(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            lifecycle_.Restored();
            if (system) system->SetVisible(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            lifecycle_.FocusLost();
            InputSystem::Current().QueueReleaseAll();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            lifecycle_.FocusGained();
            break;
        default:
            break;
    }
}

void SdlPlatform::UpdateSurfaceSize() {
    window_->GetDrawableSize(surfaceWidth_, surfaceHeight_);
    if (Runtime::HasCurrent() && surfaceWidth_ > 0 && surfaceHeight_ > 0) {
        Screen::SetResolution(surfaceWidth_, surfaceHeight_);
    }
}

Vector2 SdlPlatform::WindowToScreen(float x, float y) const {
    int ww = 0, wh = 0;
    window_->GetWindowSize(ww, wh);
    const float sx = ww > 0 ? static_cast<float>(surfaceWidth_) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(surfaceHeight_) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(surfaceHeight_) - y * sy};
}

int SdlPlatform::FingerSlot(int64_t fingerId, bool claim) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == fingerId) return static_cast<int>(i);
    }
    if (!claim) return NO_FINGER;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == NO_FINGER) {
            fingers_[i] = fingerId;
            return static_cast<int>(i);
        }
    }
    fingers_.push_back(fingerId);
    return static_cast<int>(fingers_.size()) - 1;
}

}  // namespace engine
