#pragma once

#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class Light;

// What a renderer needs besides the scene: the enabled cameras and lights in enable order, the screen
// size and the scene-wide settings. One per runtime, so tests never see each other's state.
class RenderWorld : public RuntimeSystem {
public:
    static RenderWorld& Current();

    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(Light* light);
    void Unregister(Light* light);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }

    int screenWidth = 1080;
    int screenHeight = 1920;
    RenderSettings settings;

private:
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
};

}  // namespace engine
