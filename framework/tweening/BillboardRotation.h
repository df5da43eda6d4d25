#pragma once

#include "engine/core/Cloneable.h"
#include "engine/render/Camera.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// Keeps its object turned like the camera that draws it, so that flat art always faces the viewer.
class BillboardRotation : public engine::Cloneable<BillboardRotation, ComponentBase> {
public:
    void FaceCamera(const engine::Camera* camera);
    // The engine names no camera here; the game draws the world with the main camera only.
    void OnWillRenderObject() override { FaceCamera(engine::Camera::main()); }
};

}  // namespace OrvexGameUtils
