#pragma once

#include <memory>

#include "engine/core/Cloneable.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer that carries its own mesh (a racer skin). Skinning itself is not modelled: the art is rigid
// primitives, so the mesh is drawn at the object's pose.
class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, Renderer> {
public:
    std::shared_ptr<const Mesh> sharedMesh;

    Bounds bounds() const override;
};

}  // namespace engine
