/*
 * Turns one pointer's movement into a stick value. A press takes the pointer and centres the ring
 * on it; after that TrackPointers, fed with the input state, moves the handle until the pointer is
 * up or gone. Letting go ends in Release, whichever way it is noticed, and MoveHandle is where an
 * offset becomes a value.
 */
#include "engine/input/FloatingJoystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

FloatingJoystick::FloatingJoystick(const FloatingJoystick& other)
    : Cloneable(other),
      background(other.background),
      handle(other.handle),
      deadZone(other.deadZone),
      hideWhenIdle(other.hideWhenIdle) {}

// Half the ring's shorter side, scaled by its world x scale. Without a ring it is 0, which
// MoveHandle takes as a sign to leave the value alone.
float FloatingJoystick::radius() const {
    RectTransform* ring = background.Get();
    if (!ring) return 0.0f;
    return 0.5f * std::min(ring->rect().width, ring->rect().height) * ring->lossyScale().x;
}

void FloatingJoystick::OnPointerDown(PointerEventData& eventData) {
    if (held_) return;  // a second finger does not steal the stick
    held_ = true;
    pointerId_ = eventData.pointerId;
    centre_ = eventData.position;
    value_ = Vector2::zero();
    if (RectTransform* ring = background.Get()) ring->SetPosition({centre_.x, centre_.y, ring->position().z});
    ShowRing(true);
    MoveHandle(centre_);
}

void FloatingJoystick::OnPointerUp(PointerEventData& eventData) {
    // Ends a press whose release arrives before TrackPointers next runs; if tracking has already
    // let go, held_ is false and nothing happens.
    if (held_ && eventData.pointerId == pointerId_) Release();
}

void FloatingJoystick::TrackPointers(const InputSystem& input) {
    if (!held_) return;
    const Pointer* pointer = input.FindPointer(pointerId_);
    if (!pointer || !pointer->isDown()) {
        Release();
        return;
    }
    MoveHandle(pointer->position);
}

void FloatingJoystick::Release() {
    held_ = false;
    value_ = Vector2::zero();
    MoveHandle(centre_);
    ShowRing(!hideWhenIdle);
}

void FloatingJoystick::MoveHandle(Vector2 screenPosition) {
    const float r = radius();
    Vector2 offset = screenPosition - centre_;
    // With radius 100 and dead zone 0.2, an offset of (150, 0) is clamped to (100, 0) and reads
    // (1, 0). An offset of (10, 0) reads zero, though the knob still moves by 10.
    if (r > 0.0f) {
        offset = Vector2::ClampMagnitude(offset, r);
        value_ = held_ ? offset / r : Vector2::zero();
        if (value_.magnitude() < deadZone) value_ = Vector2::zero();
    }
    if (RectTransform* knob = handle.Get()) {
        knob->SetPosition({centre_.x + offset.x, centre_.y + offset.y, knob->position().z});
    }
}

void FloatingJoystick::ShowRing(bool shown) {
    if (RectTransform* ring = background.Get()) ring->gameObject()->SetActive(shown);
}

void FloatingJoystick::OnEnable() {
    InputSystem::Current().Register(this);
    if (RectTransform* ring = background.Get()) {
        const Vector3 p = ring->position();
        centre_ = {p.x, p.y};
    }
    ShowRing(!hideWhenIdle);
}

void FloatingJoystick::OnDisable() {
    // Must let go here: an unregistered stick is no longer tracked and would keep its held state
    // and value.
    if (held_) Release();
    InputSystem::Current().Unregister(this);
}

}  // namespace engine
