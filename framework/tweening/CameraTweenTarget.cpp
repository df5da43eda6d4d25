/*
 * Takes a camera's pose as plain values, so moving the camera afterwards does not alter a stored
 * start or target.
 */
#include "framework/tweening/CameraTweenTarget.h"

#include "engine/core/Transform.h"

namespace OrvexGameUtils {

CameraTweenTarget::CameraTweenTarget(engine::Camera* camera) : cam(camera) {
    if (!camera) return;
    pos = camera->transform()->position();
    rot = camera->transform()->rotation();
    fov = camera->fieldOfView;
}

}  // namespace OrvexGameUtils
