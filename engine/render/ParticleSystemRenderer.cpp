/*
 * Grows a box over the live particles, each counted as a cube of its own size; their positions are
 * already in world space, so no transform is applied.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return Renderer::bounds();
    Bounds out(system->particles().front().position, Vector3::zero());
    for (const auto& p : system->particles()) out.Encapsulate(Bounds(p.position, Vector3::one() * p.size));
    return out;
}

}  // namespace engine
