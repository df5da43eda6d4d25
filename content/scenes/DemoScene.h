#pragma once

namespace engine {
class Scene;
}

namespace Stackfall {

// A small scene that shows what the platform draws until the game's own scenes take over: lit primitives
// with blob shadows, a trail and a particle fountain under a camera and a light, and a canvas with a
// title, rich text, procedural sprites, the touch controls and a button.
class DemoScene {
public:
    static constexpr const char* NAME = "Demo";
    static constexpr const char* CLICK_MESSAGE = "Demo button clicked";

    // Where the button sits on the 1080 x 1920 reference canvas, anchored to the bottom centre.
    static constexpr float BUTTON_Y = 360.0f;
    static constexpr float BUTTON_WIDTH = 560.0f;
    static constexpr float BUTTON_HEIGHT = 160.0f;
    static constexpr float BUTTON_R = 1.0f;
    static constexpr float BUTTON_G = 0.55f;
    static constexpr float BUTTON_B = 0.1f;

    static void Register();
    static void Build(engine::Scene& scene);

private:
    static void BuildWorld();
    static void BuildCanvas();
};

}  // namespace Stackfall
