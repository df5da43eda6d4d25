#pragma once

#include <chrono>

#include "engine/platform/Platform.h"

namespace engine {

// The platform without a window: frames of a fixed 1/60 s (so a seeded run repeats exactly), an imaginary
// screen for the interface's layout, scripted pointers fed straight into the input system, optionally
// paced to real time.
class HeadlessPlatform : public Platform {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    HeadlessPlatform(int screenWidth, int screenHeight, bool paced = false);

    void Attach(Runtime& runtime) override;
    bool PumpEvents() override;
    float FrameDelta() override { return FRAME_SECONDS; }
    void WaitForNextFrame() override;
    void InjectPointer(Vector2 windowPixel, bool pressed) override;
    void InjectClose() override { closeRequested_ = true; }

private:
    int width_;
    int height_;
    bool paced_;
    bool closeRequested_ = false;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace engine
