/*
 * Copies the camera's world rotation instead of aiming at its position, so objects stay parallel
 * to one another; without a camera the rotation is left alone.
 */
#include "framework/tweening/BillboardRotation.h"

#include "engine/core/Transform.h"

namespace OrvexGameUtils {

void BillboardRotation::FaceCamera(const engine::Camera* camera) {
    if (!camera) return;
    transform()->SetRotation(camera->transform()->rotation());
}

}  // namespace OrvexGameUtils
