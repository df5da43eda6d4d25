#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh a MeshRenderer on the same object draws. The mesh is a shared asset (see Mesh).
class MeshFilter : public Cloneable<MeshFilter, Behaviour> {
public:
    std::shared_ptr<const Mesh> sharedMesh;
};

}  // namespace engine
