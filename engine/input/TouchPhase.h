/*
 * The stages of a pointer's press.
 */
#pragma once

namespace engine {

// Pointer::isDown counts only Ended and Canceled as up.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace engine
