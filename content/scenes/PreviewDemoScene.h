#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class RenderTexture;
class Scene;
}

namespace Stackfall {

// A page with a 3D preview, the way the shop shows a skin: a figure of primitives turns on a layer of its
// own, drawn by its own camera into a texture that a RawImage shows inside the page's preview area, above
// the page's background and below the button laid over the area's lower edge. The figure stands in the
// middle of the world camera's view, and that camera leaves the preview layer out, so the world shows
// only its floor and crates there while the preview shows only the figure; the button under the page
// hides it, to show the world without the figure.
class PreviewDemoScene {
public:
    static constexpr const char* NAME = "PreviewDemo";
    static constexpr int PREVIEW_LAYER = 30;
    static constexpr engine::Color PREVIEW_BACKGROUND = {0.3f, 0.4f, 0.68f, 1.0f};

    // The preview area on the 1080 x 1920 reference canvas, centred, and the button across its bottom.
    static constexpr float AREA_Y = 120.0f;
    static constexpr float AREA_WIDTH = 760.0f;
    static constexpr float AREA_HEIGHT = 900.0f;
    static constexpr float BUTTON_WIDTH = 480.0f;
    static constexpr float BUTTON_HEIGHT = 150.0f;
    // The button under the page that hides and shows it, anchored to the bottom centre.
    static constexpr float TOGGLE_Y = 105.0f;
    static constexpr float TOGGLE_WIDTH = 420.0f;
    static constexpr float TOGGLE_HEIGHT = 130.0f;

    static void Register();
    static void Build(engine::Scene& scene);

private:
    static void BuildWorld();
    static void BuildFigure(const std::shared_ptr<engine::RenderTexture>& texture);
    static void BuildPage(const std::shared_ptr<engine::RenderTexture>& texture);
    static void BuildPageToggle(engine::GameObject* canvas, engine::GameObject* page);
};

}  // namespace Stackfall
