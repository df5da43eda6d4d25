/*
 * Turns a local box into a world box that stays axis-aligned under rotation.
 */
#include "engine/render/MeshBounds.h"

namespace engine {

Bounds MeshBounds::ToWorld(const Bounds& local, const Matrix4x4& localToWorld) {
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    Bounds out(localToWorld.MultiplyPoint3x4(lo), Vector3::zero());
    // Each bit of i picks one axis: 5 gives hi.x, lo.y, hi.z. Corner 0 already seeded the box.
    for (int i = 1; i < 8; ++i) {
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        out.Encapsulate(localToWorld.MultiplyPoint3x4(corner));
    }
    return out;
}

}  // namespace engine
