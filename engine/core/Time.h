#pragma once

#include <cstdint>

namespace engine {

// The runtime's clocks. Totals are kept in double so long sessions keep their resolution; reads are float.
struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double accumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    bool inFixedTimeStep = false;
};

// Read access to the current runtime's clock (and the two settings games change).
class Time {
public:
    // In FixedUpdate and the physics step these read the fixed step's values.
    static float deltaTime();
    static float time();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static uint64_t frameCount();
    static float realtimeSinceStartup();
    static bool inFixedTimeStep();
};

}  // namespace engine
