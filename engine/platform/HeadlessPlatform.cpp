/*
 * Replaces a window with a fixed screen size, a constant frame time and injected input.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <thread>

#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(int screenWidth, int screenHeight, bool paced)
    : width_(screenWidth), height_(screenHeight), paced_(paced) {}

void HeadlessPlatform::Attach(Runtime& runtime) {
    Screen::SetResolution(width_, height_);
    nextFrame_ = std::chrono::steady_clock::now();
}

bool HeadlessPlatform::PumpEvents() {
    // Once InjectClose has run this stays false, so the loop ends before running the coming frame.
    return !closeRequested_;
}

void HeadlessPlatform::WaitForNextFrame() {
    if (!paced_) return;
    // Due times follow a timetable begun in Attach, so after a slow frame the next ones skip
    // sleeping until they catch up.
    nextFrame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(FRAME_SECONDS));
    std::this_thread::sleep_until(nextFrame_);
}

void HeadlessPlatform::InjectPointer(Vector2 windowPixel, bool pressed) {
    // Flips y to a bottom-left origin: at height 720, window y 100 becomes 620.
    const Vector2 screen = {windowPixel.x, static_cast<float>(height_) - windowPixel.y};
    InputSystem::Current().QueuePointer(Pointer::MOUSE_ID, pressed ? TouchPhase::Began : TouchPhase::Ended,
                                        screen);
}

}  // namespace engine
