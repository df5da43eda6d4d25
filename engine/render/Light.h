#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/math/Color.h"

namespace engine {

// A light source; a directional light shines along its object's forward axis.
class Light : public Cloneable<Light, Behaviour> {
public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot lights
    float spotAngle = 30.0f;  // degrees, spot lights
    bool shadows = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
