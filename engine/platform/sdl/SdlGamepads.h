#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputSystem;

// Gamepads through SDL's game-controller layer. Pads come and go at any time and several may be connected;
// the one connected longest steers ("Horizontal"/"Vertical" from its left stick and d-pad), while A, B and
// Start of any pad are keys. When the steering pad goes its axes return to zero in the same frame, or pass to
// the next pad. Without pads nothing is queued, so the other inputs are untouched.
class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's game-controller subsystem; false with the reason when there is none (no pads then).
    bool Open(std::string& error);
    void Close();
    // Takes the pad events (arrival, removal, buttons); false for any other event.
    bool Handle(const SDL_Event& event, InputSystem& input);
    // After the frame's events: the steering pad's axes, queued only when they changed.
    void QueueAxes(InputSystem& input);
    int count() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        _SDL_GameController* controller;
        int32_t instanceId;
    };

    void Add(int deviceIndex);
    void Remove(int32_t instanceId, InputSystem& input);
    Vector2 SteeringAxes() const;

    std::vector<Pad> pads_;  // in order of arrival: the first steers
    Vector2 queuedAxes_{};
    bool open_ = false;
};

}  // namespace engine
