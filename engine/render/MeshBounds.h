#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

// Box helpers the renderers share.
class MeshBounds {
public:
    // The axis-aligned box around the eight transformed corners of a local box.
    static Bounds ToWorld(const Bounds& local, const Matrix4x4& localToWorld);
};

}  // namespace engine
