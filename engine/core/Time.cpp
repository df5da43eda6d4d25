/*
 * Reads the current runtime's clock afresh on each call, so a runtime must exist, and stores
 * nothing itself.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

Clock& C() {
    return Runtime::Current().clock();
}

}  // namespace

float Time::deltaTime() {
    // The same game code works in Update and FixedUpdate: inside a step this gives the step
    // length, 0.02 by default, not the frame's time.
    return C().inFixedTimeStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::time() {
    return static_cast<float>(C().inFixedTimeStep ? C().fixedTime : C().time);
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float dt) {
    // Zero or less is ignored, since RunFixedSteps would never use up its accumulator.
    if (dt > 0.0f) C().fixedDeltaTime = dt;
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become zero, which pauses game time.
    C().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::maximumDeltaTime() {
    return C().maximumDeltaTime;
}
uint64_t Time::frameCount() {
    return C().frameCount;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().realtimeSinceStartup);
}
bool Time::inFixedTimeStep() {
    return C().inFixedTimeStep;
}

}  // namespace engine
