#pragma once

#include "engine/core/Cloneable.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the live particles of the ParticleSystem on the same object as camera-facing quads.
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer> {
public:
    Bounds bounds() const override;
};

}  // namespace engine
