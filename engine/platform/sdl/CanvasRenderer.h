#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/sdl/CanvasOcclusion.h"
#include "engine/platform/sdl/SpritePainter.h"
#include "engine/platform/sdl/TextLayout.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/platform/sdl/UiDrawRenderer.h"
#include "engine/platform/sdl/UiFonts.h"

struct SDL_Window;

namespace engine {

class Graphic;
class Image;
class RawImage;
class RichTextLabel;
class Text;

// Draws the enabled canvases over the world through Dear ImGui's draw lists, in the event system's draw
// order (root canvases by sorting order, then hierarchy), so what is drawn on top is what takes the press.
// A RawImage shows a texture drawn by a camera earlier in the frame, in its place in that order.
// ImGui serves only as a 2D rasteriser here: its widgets and its input handling stay unused.
class CanvasRenderer {
public:
    explicit CanvasRenderer(std::string contentRoot);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    bool Initialise(SDL_Window* window, void* glContext);
    void Render(int surfaceWidth, int surfaceHeight);
    int lastGraphicCount() const { return graphicCount_; }
    bool usesTrueType() const { return fonts_.usesTrueType(); }

private:
    // Where and how a graphic is drawn this frame.
    struct Placement {
        ImVec2 corners[4];
        float scale = 1.0f;
        Color color;  // an image's sprite tint included
        Image* image = nullptr;
        bool clipped = false;
        CanvasOcclusion::Box clip;
    };

    // False when the graphic draws nothing.
    bool Place(Graphic& graphic, float surfaceHeight, Placement& out) const;
    void MarkHidden(float surfaceWidth, float surfaceHeight);
    void Draw(Graphic& graphic, float surfaceHeight);
    // The picture its cameras drew this frame, if any.
    void DrawRawImage(const RawImage& image, const ImVec2 (&corners)[4], ImU32 color);
    void DrawText(const Text& text, const ImVec2 (&corners)[4], float scale);
    void DrawRichText(const RichTextLabel& label, const ImVec2 (&corners)[4], float scale);
    bool ClipOf(const Graphic& graphic, float surfaceHeight, CanvasOcclusion::Box& out) const;

    UiDrawRenderer draw_;
    TextureCache textures_;
    SpritePainter painter_;
    UiFonts fonts_;
    TextLayout layout_;
    std::vector<Graphic*> graphics_;
    std::vector<char> hidden_;  // by draw order
    CanvasOcclusion occlusion_;
    std::vector<TextLayout::Run> runs_;
    ImDrawList* dl_ = nullptr;
    bool initialised_ = false;
    int graphicCount_ = 0;
};

}  // namespace engine
