/*
 * Builds fill triangles straight into an ImGui draw list from a convex path. Outline derives an
 * inner and an outer ring from the path; Inside or Wedges then fills the inner ring with solid
 * colour, and Fringe fades from the inner ring to the outer one. The rings are shared members, so
 * Outline has to run before the others for every shape. Paths that do not suit this go to ImGui's
 * own fill.
 */
#include "engine/platform/sdl/CompactFill.h"

#include <cmath>

#include "engine/platform/sdl/UiDrawRenderer.h"

namespace engine {
namespace {

constexpr int CORNERS = 4;
// As ImGui caps the stretch of a fringe at a sharp turn.
constexpr float MAX_INVERSE_LENGTH2 = 100.0f;

// Alpha 254 already counts as translucent and stays blended.
bool Opaque(ImU32 color) {
    return ((color >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF;
}

}  // namespace

void CompactFill::RoundedBox(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 color, float rounding) {
    dl->PathRect(min, max, rounding);
    const ImVector<ImVec2>& path = dl->_Path;
    const int n = path.Size;
    // ImGui's path is four arcs of equal length, top left first, starting at the left edge; anything else
    // (no rounding left after clamping, no anti-aliasing) is filled the usual way.
    const float radius = n >= 2 * CORNERS ? path[0].y - min.y : 0.0f;
    // The radius is read back from the path, since ImGui may have clamped the requested rounding.
    // For a box at (10, 20) with radius 8, the path starts at (10, 28) and its first arc ends at y
    // 20.
    const bool arcs = n % CORNERS == 0 && radius > 0.0f && std::abs(path[0].x - min.x) < 1e-3f &&
                      std::abs(path[n / CORNERS - 1].y - min.y) < 1e-3f;
    if (!arcs || !(dl->Flags & ImDrawListFlags_AntiAliasedFill)) {
        // ImGui's fill also clears the path, so nothing is left over for the next shape.
        dl->PathFillConvex(color);
        return;
    }
    // Has to precede PathClear, because path refers to the draw list's own points.
    Outline(path, dl->_FringeScale);
    dl->PathClear();
    // Only the inside goes under the opaque texture. It is popped before the fringe, whose fading
    // edge needs blending.
    if (Opaque(color)) dl->PushTextureID(UiDrawRenderer::FlatTexture(true));
    Inside(dl, min, max, radius, color);
    if (Opaque(color)) dl->PopTextureID();
    Fringe(dl, color);
}

void CompactFill::AroundCentre(ImDrawList* dl, ImVec2 centre, ImU32 color) {
    if (dl->_Path.Size < 3 || !(dl->Flags & ImDrawListFlags_AntiAliasedFill)) {
        dl->PathFillConvex(color);
        return;
    }
    Outline(dl->_Path, dl->_FringeScale);
    dl->PathClear();
    Wedges(dl, centre, color);
    Fringe(dl, color);
}

void CompactFill::Outline(const ImVector<ImVec2>& p, float fringe) {
    const int n = p.Size;
    normals_.resize(n);
    inner_.resize(n);
    outer_.resize(n);
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
        float dx = p[i1].x - p[i0].x, dy = p[i1].y - p[i0].y;
        const float d2 = dx * dx + dy * dy;
        if (d2 > 0.0f) {
            const float inv = 1.0f / std::sqrt(d2);
            dx *= inv;
            dy *= inv;
        }
        // An edge running right, (1, 0), gets the normal (0, -1): up on screen, which is outwards
        // for a clockwise path. A repeated point has no direction and leaves a zero normal instead
        // of a division by zero.
        normals_[i0] = {dy, -dx};
    }
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
        // Dividing the averaged normal by its squared length keeps the offset from both edges even
        // at a corner: (0, -1) and (-1, 0) average to (-0.5, -0.5), whose squared length 0.5
        // stretches it to (-1, -1).
        float mx = (normals_[i0].x + normals_[i1].x) * 0.5f, my = (normals_[i0].y + normals_[i1].y) * 0.5f;
        const float d2 = mx * mx + my * my;
        if (d2 > 0.000001f) {
            const float inv = std::min(1.0f / d2, MAX_INVERSE_LENGTH2);
            mx *= inv;
            my *= inv;
        }
        // Half the fringe goes to each side, so with a fringe of 1 the rings lie 0.5 inside and
        // 0.5 outside a straight edge.
        mx *= fringe * 0.5f;
        my *= fringe * 0.5f;
        inner_[i1] = {p[i1].x - mx, p[i1].y - my};
        outer_[i1] = {p[i1].x + mx, p[i1].y + my};
    }
}

void CompactFill::Inside(ImDrawList* dl, ImVec2 min, ImVec2 max, float radius, ImU32 color) const {
    const int n = inner_.Size;
    const int perArc = n / CORNERS;
    // Corner centres in the path's order: top left, top right, bottom right, bottom left.
    const ImVec2 centres[CORNERS] = {{min.x + radius, min.y + radius},
                                     {max.x - radius, min.y + radius},
                                     {max.x - radius, max.y - radius},
                                     {min.x + radius, max.y - radius}};
    // These counts must match the indices written below. With 3 points per arc there are 8 fan, 8
    // strip and 2 centre triangles, so 54 indices over 12 + 4 vertices.
    const int fans = CORNERS * (perArc - 1), strips = CORNERS * 2, centre = 2;
    dl->PrimReserve((fans + strips + centre) * 3, n + CORNERS);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // Read after PrimReserve, which may restart the numbering at a new vertex offset, and before
    // the vertex writes, which advance it.
    const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    for (const ImVec2& p : inner_) dl->PrimWriteVtx(p, uv, color);
    for (const ImVec2& c : centres) dl->PrimWriteVtx(c, uv, color);
    const auto point = [base](int i) { return static_cast<ImDrawIdx>(base + i); };
    const auto centreOf = [base, n](int corner) {
        return static_cast<ImDrawIdx>(base + n + corner % CORNERS);
    };
    for (int corner = 0; corner < CORNERS; ++corner) {
        const int first = corner * perArc, last = first + perArc - 1;
        for (int i = first; i < last; ++i) {
            dl->PrimWriteIdx(centreOf(corner));
            dl->PrimWriteIdx(point(i));
            dl->PrimWriteIdx(point(i + 1));
        }
        // The strip along the edge to the next corner.
        const int next = (last + 1) % n;
        // Two triangles join the arc's end, the next arc's start and both corner centres. The last
        // corner wraps round to point 0 and centre 0.
        dl->PrimWriteIdx(centreOf(corner));
        dl->PrimWriteIdx(point(last));
        dl->PrimWriteIdx(point(next));
        dl->PrimWriteIdx(centreOf(corner));
        dl->PrimWriteIdx(point(next));
        dl->PrimWriteIdx(centreOf(corner + 1));
    }
    // The rectangle between the four centres. When the radius is half the width or height it
    // shrinks to nothing and its triangles cover no pixels.
    dl->PrimWriteIdx(centreOf(0));
    dl->PrimWriteIdx(centreOf(1));
    dl->PrimWriteIdx(centreOf(2));
    dl->PrimWriteIdx(centreOf(0));
    dl->PrimWriteIdx(centreOf(2));
    dl->PrimWriteIdx(centreOf(3));
}

void CompactFill::Wedges(ImDrawList* dl, ImVec2 centre, ImU32 color) const {
    const int n = inner_.Size;
    dl->PrimReserve(n * 3, n + 1);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    for (const ImVec2& p : inner_) dl->PrimWriteVtx(p, uv, color);
    dl->PrimWriteVtx(centre, uv, color);
    // Starting from the last point makes the closing wedge first, so n points give n triangles
    // around the centre at index n.
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + n));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i0));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i1));
    }
}

void CompactFill::Fringe(ImDrawList* dl, ImU32 color) const {
    const int n = inner_.Size;
    // Keeps the colour and drops only the alpha, so the edge fades without darkening.
    const ImU32 clear = color & ~IM_COL32_A_MASK;
    dl->PrimReserve(n * 6, n * 2);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    for (int i = 0; i < n; ++i) {
        // Inner and outer points alternate, giving point i the indices 2i and 2i + 1. The inner
        // ring is written again because this reservation may have its own vertex offset.
        dl->PrimWriteVtx(inner_[i], uv, color);
        dl->PrimWriteVtx(outer_[i], uv, clear);
    }
    const auto in = [base](int i) { return static_cast<ImDrawIdx>(base + 2 * i); };
    const auto out = [base](int i) { return static_cast<ImDrawIdx>(base + 2 * i + 1); };
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
        const ImDrawIdx quad[6] = {in(i1), in(i0), out(i0), out(i0), out(i1), in(i1)};
        for (ImDrawIdx index : quad) dl->PrimWriteIdx(index);
    }
}

}  // namespace engine
