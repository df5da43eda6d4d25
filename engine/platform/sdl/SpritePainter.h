#pragma once

#include <imgui.h>

#include <string>
#include <vector>

#include "engine/platform/sdl/CompactFill.h"

namespace engine {

class Image;
class Sprite;
class TextureCache;

// Draws interface images into an ImGui draw list: flat rectangles, rounded boxes, circles, icons built from
// primitives and picture files, whole or partly filled (horizontal, vertical and radial fills).
class SpritePainter {
public:
    explicit SpritePainter(TextureCache& textures) : textures_(textures) {}

    // corners: the element's corners in ImGui's y-down pixels (bottom left, top left, top right, bottom
    // right); color: the final colour, the sprite's tint included; scale: pixels per canvas unit (corner
    // radii).
    void Paint(ImDrawList* drawList, const Image& image, const ImVec2 (&corners)[4], ImU32 color,
               float scale);

    // The box the image fills entirely with one opaque colour (nothing beneath it shows), if it does: an
    // upright, unrounded, unfilled rectangle at full opacity. Arguments as Paint's.
    static bool OpaqueBox(const Image& image, const ImVec2 (&corners)[4], ImU32 color, float scale,
                          ImVec2& outMin, ImVec2& outMax);

private:
    struct Box {
        ImVec2 min, max;
        ImVec2 size() const { return {max.x - min.x, max.y - min.y}; }
        ImVec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    };

    void PaintImage(const Image& image, const ImVec2 (&corners)[4], ImU32 color, float scale);
    void PaintShape(const Sprite* sprite, const Box& box, ImU32 color, float scale);
    void PaintRect(const Box& box, ImU32 color, float rounding);
    void PaintEllipse(const Box& box, ImU32 color);
    void PaintIcon(const std::string& icon, const Box& box, ImU32 color);
    void PaintPicture(const Sprite& sprite, const Box& box, ImU32 color);
    void PaintRadial(const Image& image, const Box& box, ImU32 color);
    void PaintFan(ImVec2 centre, ImVec2 radii, float from, float span, ImU32 color);
    static Box BoxOf(const ImVec2 (&corners)[4]);
    static float Rounding(const Sprite& sprite, const Box& box, float scale);
    static Box FitAspect(const Box& box, const Sprite& sprite);

    TextureCache& textures_;
    CompactFill fills_;
    ImDrawList* dl_ = nullptr;
    std::vector<std::string> unknownIcons_;
};

}  // namespace engine
