/*
 * Places the mesh's own box in the world by the object's matrix, or uses the base box without a
 * mesh.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshBounds.h"

namespace engine {

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh) return Renderer::bounds();
    return MeshBounds::ToWorld(sharedMesh->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine
