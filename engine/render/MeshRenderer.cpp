/*
 * Places the filter's mesh box in the world, falling back to the base class's zero-size box when
 * there is no mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshBounds.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Renderer::bounds();
    return MeshBounds::ToWorld(filter->sharedMesh->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine
