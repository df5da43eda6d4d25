#pragma once

#include "engine/math/Color.h"

namespace engine {

// Scene-wide lighting and fog of the current runtime.
struct RenderSettings {
    enum class FogMode { Linear, Exponential };

    Color ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color::gray();
    float fogDensity = 0.01f;  // exponential fog
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    // The settings held by the current runtime.
    static RenderSettings& Current();
};

}  // namespace engine
