/*
 * Turns queued platform events into input state that holds still for a frame. The Queue calls only
 * append; OnInput then opens a new frame, ages the pointers, applies the queue, lets the sticks
 * track, and passes pointer changes and text on to the interface. Key presses and releases are
 * kept as the number of the frame they happened in, so they expire by themselves when frame_ moves
 * on.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Collections.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

// Count is the size of the key arrays, so as an index it would land one past the end. QueueKey
// filters with this, which is why ApplyKey can index unchecked.
bool Valid(KeyCode key) {
    return key != KeyCode::None && key != KeyCode::Count;
}

}  // namespace

InputSystem& InputSystem::Current() {
    return Runtime::Current().GetOrAddSystem<InputSystem>();
}

void InputSystem::QueueKey(KeyCode key, bool down) {
    if (!Valid(key)) return;
    Queued q;
    q.kind = Kind::Key;
    q.key = key;
    q.down = down;
    queue_.push_back(std::move(q));
}

void InputSystem::QueuePointer(int id, TouchPhase phase, Vector2 screenPosition) {
    Queued q;
    q.kind = Kind::Pointer;
    q.pointer = {id, phase, screenPosition};
    queue_.push_back(std::move(q));
}

void InputSystem::QueueText(std::string_view utf8) {
    Queued q;
    q.kind = Kind::Text;
    q.text = std::string(utf8);
    queue_.push_back(std::move(q));
}

void InputSystem::QueueReleaseAll() {
    Queued q;
    q.kind = Kind::ReleaseAll;
    queue_.push_back(std::move(q));
}

void InputSystem::QueueGamepadAxes(Vector2 axes) {
    Queued q;
    q.kind = Kind::GamepadAxes;
    q.axes = axes;
    queue_.push_back(std::move(q));
}

bool InputSystem::GetKey(KeyCode key) const {
    return Valid(key) && held_[Index(key)];
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    // Frame 0 means OnInput has not run yet; without that test the zeroed stamps would match and
    // every key would read as just pressed.
    return Valid(key) && frame_ != 0 && downFrame_[Index(key)] == frame_;
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    return Valid(key) && frame_ != 0 && upFrame_[Index(key)] == frame_;
}

bool InputSystem::anyKeyDown() const {
    return frame_ != 0 && std::find(downFrame_.begin(), downFrame_.end(), frame_) != downFrame_.end();
}

// Opposite keys cancel out: D with the left arrow gives 1 - 1 = 0. D with W gives (1, 1), which is
// not scaled back to length 1.
Vector2 InputSystem::keyboardAxes() const {
    auto either = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
    return {either(KeyCode::D, KeyCode::RightArrow) - either(KeyCode::A, KeyCode::LeftArrow),
            either(KeyCode::W, KeyCode::UpArrow) - either(KeyCode::S, KeyCode::DownArrow)};
}

float InputSystem::GetAxisRaw(std::string_view axis) {
    const bool horizontal = axis == HORIZONTAL;
    if (!horizontal && axis != VERTICAL) {
        if (std::find(reportedAxes_.begin(), reportedAxes_.end(), axis) == reportedAxes_.end()) {
            reportedAxes_.emplace_back(axis);
            Log::Error("Input axis {0} is not set up\n", axis);
        }
        return 0.0f;
    }
    // A held stick wins even while it reads zero inside its dead zone, so the keys and the pad are
    // then ignored.
    const FloatingJoystick* stick = activeJoystick();
    const Vector2 keys = keyboardAxes();
    // The pad steers only while no key does, so a resting pad never cancels a held key.
    const Vector2 axes = stick ? stick->value() : keys != Vector2::zero() ? keys : gamepadAxes_;
    return horizontal ? axes.x : axes.y;
}

// The result points into pointers_, so do not keep it: a new press may move the list's storage,
// and the next frame drops ended pointers.
const Pointer* InputSystem::FindPointer(int id) const {
    for (const Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// The list holds bare pointers. FloatingJoystick adds itself in OnEnable and must take itself out
// in OnDisable.
void InputSystem::Register(FloatingJoystick* joystick) {
    Collections::AddUnique(joysticks_, joystick);
}

void InputSystem::Unregister(FloatingJoystick* joystick) {
    std::erase(joysticks_, joystick);
}

const FloatingJoystick* InputSystem::activeJoystick() const {
    for (const FloatingJoystick* stick : joysticks_) {
        if (stick->isHeld()) return stick;
    }
    return nullptr;
}

void InputSystem::OnInput() {
    // Raised before the queue is applied, so changes are stamped with the frame in which they will
    // be read, and never with 0.
    ++frame_;
    AgePointers();
    appliedPointerChanges_.clear();
    inputString_.clear();
    // Swapped out first: a handler may queue more, which then waits for the next frame.
    applying_.clear();
    applying_.swap(queue_);
    for (const Queued& q : applying_) {
        switch (q.kind) {
            case Kind::Key:
                ApplyKey(q.key, q.down);
                break;
            case Kind::Pointer:
                ApplyPointer(q.pointer);
                break;
            case Kind::Text:
                inputString_ += q.text;
                break;
            case Kind::ReleaseAll:
                ReleaseEverything();
                break;
            case Kind::GamepadAxes:
                gamepadAxes_ = q.axes;
                break;
        }
    }
    // Runs after the queue, so the sticks see this frame's positions. The index loop rereads the
    // size at each step and holds no iterator that a change to the list could break.
    for (size_t i = 0; i < joysticks_.size(); ++i) joysticks_[i]->TrackPointers(*this);
    ForwardPointersToInterface();
    TypeIntoFocusedField();
}

// Replays the recorded changes in order, once pointers_ already holds the frame's final state.
// Moves are not injected; the sticks read those from pointers_ instead.
void InputSystem::ForwardPointersToInterface() {
    if (appliedPointerChanges_.empty()) return;
    EventSystem& events = EventSystem::Current();
    for (const PointerChange& change : appliedPointerChanges_) {
        if (change.phase == TouchPhase::Began) {
            events.InjectPointerDown(change.position, change.id);
        } else if (change.phase == TouchPhase::Ended) {
            events.InjectPointerUp(change.position, change.id);
        } else if (change.phase == TouchPhase::Canceled) {
            // Released far off every element: the press ends without counting as a click.
            events.InjectPointerUp(CANCELED_POSITION, change.id);
        }
    }
}

// Both numbers start at 0, so a claim made before the first OnInput fails.
bool InputSystem::ClaimSubmit() {
    if (submitClaimedFrame_ == frame_) return false;
    submitClaimedFrame_ = frame_;
    return true;
}

void InputSystem::TypeIntoFocusedField() {
    typing_ = false;
    const bool erase = GetKeyDown(KeyCode::Backspace);
    const bool submit = GetKeyDown(KeyCode::Return);
    // Space changes no field here. It counts so that typing_ is set even when its character has
    // not come along as text.
    const bool space = GetKeyDown(KeyCode::Space);
    if (inputString_.empty() && !erase && !submit && !space) return;
    for (InputField* field : GameObject::FindObjectsOfType<InputField>()) {
        if (!field->isFocused()) continue;
        typing_ = true;
        // Fixed order, whatever order the events came in: text "ab" with a Backspace in the same
        // frame is appended first and then erased from.
        if (!inputString_.empty()) field->AppendText(inputString_);
        if (erase) field->Backspace();
        if (submit) field->DeactivateInputField();
    }
}

// A press and a release in frame 8 stamp both arrays with 8: GetKeyDown and GetKeyUp are both true
// that frame, while GetKey is false.
void InputSystem::ApplyKey(KeyCode key, bool down) {
    const size_t i = Index(key);
    if (held_[i] == down) return;  // key repeat
    held_[i] = down;
    (down ? downFrame_ : upFrame_)[i] = frame_;
}

// Keeps one entry per id. A press that follows a release in the same frame reuses the ended entry,
// while both changes are still recorded for the interface. Changes that are turned away here are
// not recorded, so the interface does not hear of them.
void InputSystem::ApplyPointer(const PointerChange& change) {
    auto it =
        std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == change.id; });
    if (change.phase == TouchPhase::Began) {
        if (it != pointers_.end() && it->isDown()) return;  // a second press without a release
        if (it == pointers_.end()) it = pointers_.insert(pointers_.end(), Pointer{});
        it->id = change.id;
        it->position = it->pressPosition = change.position;
        it->deltaPosition = Vector2::zero();
        it->phase = TouchPhase::Began;
    } else {
        if (it == pointers_.end() || !it->isDown()) return;  // nothing pressed: a hover or a stray release
        // Adds up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
        it->deltaPosition += change.position - it->position;
        it->position = change.position;
        // A move in the same frame as the press leaves the phase at Began, or GetMouseButtonDown
        // would miss the press. Ended and Canceled do replace it.
        if (change.phase != TouchPhase::Moved || it->phase != TouchPhase::Began) it->phase = change.phase;
    }
    appliedPointerChanges_.push_back(change);
}

void InputSystem::ReleaseEverything() {
    // The pad's axes last from frame to frame until new ones are queued, so they have to be zeroed
    // here.
    gamepadAxes_ = Vector2::zero();
    for (size_t i = 0; i < KEY_COUNT; ++i) {
        // Goes through ApplyKey so that each held key also gets its release stamp.
        if (held_[i]) ApplyKey(static_cast<KeyCode>(i), false);
    }
    for (Pointer& p : pointers_) {
        if (!p.isDown()) continue;
        p.phase = TouchPhase::Canceled;
        // Recorded by hand, as this does not pass through ApplyPointer; without it the interface
        // would keep the press open.
        appliedPointerChanges_.push_back({p.id, TouchPhase::Canceled, p.position});
    }
}

// Has to run before the queue is applied. Pointers that ended last frame have been listed for
// their full frame and go now; the rest start as Stationary with no delta, so a finger with no
// queued change reads as still.
void InputSystem::AgePointers() {
    std::erase_if(pointers_, [](const Pointer& p) { return !p.isDown(); });
    for (Pointer& p : pointers_) {
        p.phase = TouchPhase::Stationary;
        p.deltaPosition = Vector2::zero();
    }
}

}  // namespace engine
