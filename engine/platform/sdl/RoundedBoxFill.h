#pragma once

#include <imgui.h>

namespace engine {

// Fills a rounded rectangle with the same outline and anti-aliased fringe as ImGui's own fill, but cuts the
// inside into a centre, four edge strips and four small fans around the corner centres instead of ImGui's
// fan of long slivers from one corner. A software rasteriser shades every 4x4 block that a triangle's edge
// crosses, so slivers spanning the box cost several times its area; compact pieces cost about the area
// once. At full opacity the inside goes out unblended too. Allocation-free once warm.
class RoundedBoxFill {
public:
    // Under the flat texture the caller has pushed; the inside under the opaque one when color is opaque.
    void Fill(ImDrawList* drawList, ImVec2 min, ImVec2 max, ImU32 color, float rounding);

private:
    void Outline(const ImVector<ImVec2>& points, float fringe);
    void Inside(ImDrawList* dl, ImVec2 min, ImVec2 max, float radius, ImU32 color) const;
    void Fringe(ImDrawList* dl, ImU32 color) const;

    ImVector<ImVec2> inner_;
    ImVector<ImVec2> outer_;
    ImVector<ImVec2> normals_;
};

}  // namespace engine
