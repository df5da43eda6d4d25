/*
 * Turns SDL controller events into engine input along two paths: button events are queued as key
 * changes at once, while stick and d-pad are polled as state after the frame's events. Both rest
 * on one list of opened controllers, which arrivals append to and removals erase from, so its
 * front is the pad that steers. Handle has to see a frame's events before QueueAxes runs, or the
 * axes would come from an outdated list.
 */
#include "engine/platform/sdl/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/GamepadStick.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Buttons without an engine key give None, which Handle still passes to QueueKey and still reports
// as taken.
KeyCode ButtonKey(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::GamepadB;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::GamepadStart;
        default:
            return KeyCode::None;
    }
}

float Pressed(SDL_GameController* pad, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(pad, button) ? 1.0f : 0.0f;
}

}  // namespace

SdlGamepads::~SdlGamepads() {
    Close();
}

bool SdlGamepads::Open(std::string& error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
    open_ = true;
    // Pads already plugged in arrive as device-added events with the first poll.
    return true;
}

void SdlGamepads::Close() {
    // Makes a second call harmless, as when the owner closes the pads by hand and the destructor
    // runs later.
    if (!open_) return;
    for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

bool SdlGamepads::Handle(const SDL_Event& event, InputSystem& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Add(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            input.QueueKey(ButtonKey(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            return true;  // read as state in QueueAxes, which also sees the d-pad
        default:
            return false;
    }
}

void SdlGamepads::QueueAxes(InputSystem& input) {
    const Vector2 axes = SteeringAxes();
    if (axes == queuedAxes_) return;
    queuedAxes_ = axes;
    input.QueueGamepadAxes(axes);
}

void SdlGamepads::Add(int deviceIndex) {
    // Arrival events carry a device index, which shifts as devices come and go; removal events
    // carry the instance id, so the id is what gets stored.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    const bool known = std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.instanceId == id; });
    // A repeated arrival is dropped, so each listed controller is opened once and closed once.
    if (known) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("A gamepad could not be opened: {0}\n", SDL_GetError());
        return;
    }
    pads_.push_back({controller, id});
    Log::Info("Gamepad connected: {0}\n", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?");
}

void SdlGamepads::Remove(int32_t instanceId, InputSystem& input) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [instanceId](const Pad& p) { return p.instanceId == instanceId; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    // Erasing keeps the order of the rest, so when the front pad goes the next oldest steers.
    pads_.erase(it);
    // A pad pulled with a button held sends no release.
    for (KeyCode key : {KeyCode::GamepadA, KeyCode::GamepadB, KeyCode::GamepadStart}) input.QueueKey(key, false);
    Log::Info("Gamepad disconnected\n");
}

Vector2 SdlGamepads::SteeringAxes() const {
    if (pads_.empty()) return Vector2::zero();
    SDL_GameController* pad = pads_.front().controller;
    const Vector2 stick = {GamepadStick::Normalised(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                           GamepadStick::Normalised(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))};
    // Opposite directions held together cancel out: 1 - 1 = 0. Up counts as +1 here, while SDL
    // reports the stick's Y as growing downward.
    const Vector2 dpad = {Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                          Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) - Pressed(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
    return GamepadStick::Axes(stick, dpad);
}

}  // namespace engine
