#pragma once

#include "engine/core/RuntimeSystem.h"

namespace engine {

class WindowRenderer;

// The window's drawing as a step of the runtime's frame. The renderer belongs to the platform, which
// disconnects it before its GL context goes, while the runtime (and this system) may live on.
class GlRenderSystem : public RuntimeSystem {
public:
    void Connect(WindowRenderer* renderer, int surfaceWidth, int surfaceHeight);
    void Disconnect() { renderer_ = nullptr; }
    void SetSurfaceSize(int width, int height);
    // Minimised windows are not drawn.
    void SetVisible(bool visible) { visible_ = visible; }

    void OnRender() override;

private:
    WindowRenderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
};

}  // namespace engine
