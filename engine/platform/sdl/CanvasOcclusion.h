#pragma once

#include <imgui.h>

#include <vector>

namespace engine {

// Which interface elements are hidden under opaque rectangles drawn after them. Walked from the top of
// the draw order down: every opaque rectangle becomes a cover, and an element whose footprint the covers
// already fill is not drawn at all. A full-screen backdrop under full-screen bands, or a screen under
// another, then costs nothing to rasterise. Coordinates are pixels; allocation-free once warm.
class CanvasOcclusion {
public:
    struct Box {
        ImVec2 min, max;
        bool empty() const { return max.x <= min.x || max.y <= min.y; }
    };

    void Clear() { covers_.clear(); }
    // True when the covers added so far leave nothing of the footprint showing.
    bool Hides(const Box& footprint);
    void AddCover(const Box& cover);

private:
    // Past this many uncovered pieces the box counts as showing: a fair answer that bounds the work.
    static constexpr size_t MAX_PIECES = 64;

    std::vector<Box> covers_;
    std::vector<Box> pieces_;
    std::vector<Box> next_;
};

}  // namespace engine
