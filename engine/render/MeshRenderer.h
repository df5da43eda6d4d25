#pragma once

#include "engine/core/Cloneable.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object, slot i on sub-mesh i (one sub-mesh: all slots).
class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    Bounds bounds() const override;
};

}  // namespace engine
