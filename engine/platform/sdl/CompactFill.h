#pragma once

#include <imgui.h>

namespace engine {

// Fills rounded rectangles and ellipses with the same outline and anti-aliased fringe as ImGui's own convex
// fill, but cuts the inside into compact pieces instead of ImGui's fan of long slivers from one point of
// the outline: a rounded box into a centre, four edge strips and four small fans around the corner centres,
// an ellipse into wedges around its centre. A software rasteriser shades every 4x4 block that a triangle's
// edge crosses, so slivers spanning the shape cost several times its area; compact pieces cost about the
// area once. At full opacity a rounded box's inside goes out unblended too. Allocation-free once warm.
class CompactFill {
public:
    // Under the flat texture the caller has pushed; the inside under the opaque one when color is opaque.
    void RoundedBox(ImDrawList* drawList, ImVec2 min, ImVec2 max, ImU32 color, float rounding);
    // The convex outline in the draw list's current path, which goes round centre.
    void AroundCentre(ImDrawList* drawList, ImVec2 centre, ImU32 color);

private:
    void Outline(const ImVector<ImVec2>& points, float fringe);
    void Inside(ImDrawList* dl, ImVec2 min, ImVec2 max, float radius, ImU32 color) const;
    void Wedges(ImDrawList* dl, ImVec2 centre, ImU32 color) const;
    void Fringe(ImDrawList* dl, ImU32 color) const;

    ImVector<ImVec2> inner_;
    ImVector<ImVec2> outer_;
    ImVector<ImVec2> normals_;
};

}  // namespace engine
