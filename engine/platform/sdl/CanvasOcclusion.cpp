/*
 * Cuts a footprint down by the covers gathered so far and reports it hidden once nothing is left.
 * Covers only accumulate, so callers clear them first, then test and add from the topmost element
 * down.
 */
#include "engine/platform/sdl/CanvasOcclusion.h"

#include <algorithm>

namespace engine {
namespace {

// Appends what of piece lies outside cover: up to four boxes (above, below, left, right of it).
void Subtract(const CanvasOcclusion::Box& piece, const CanvasOcclusion::Box& cover,
              std::vector<CanvasOcclusion::Box>& out) {
    using Box = CanvasOcclusion::Box;
    const Box overlap{{std::max(piece.min.x, cover.min.x), std::max(piece.min.y, cover.min.y)},
                      {std::min(piece.max.x, cover.max.x), std::min(piece.max.y, cover.max.y)}};
    if (overlap.empty()) {
        out.push_back(piece);
        return;
    }
    // The upper and lower bands take the piece's full width, the side parts only the overlap's
    // height, so no area is counted twice: a 10x10 piece with a 2x2 hole at (4, 4) leaves 40 + 40
    // + 8 + 8 = 96.
    const Box parts[4] = {{piece.min, {piece.max.x, overlap.min.y}},
                          {{piece.min.x, overlap.max.y}, piece.max},
                          {{piece.min.x, overlap.min.y}, {overlap.min.x, overlap.max.y}},
                          {{overlap.max.x, overlap.min.y}, {piece.max.x, overlap.max.y}}};
    for (const Box& part : parts) {
        if (!part.empty()) out.push_back(part);
    }
}

}  // namespace

bool CanvasOcclusion::Hides(const Box& footprint) {
    if (covers_.empty() || footprint.empty()) return false;
    pieces_.assign(1, footprint);
    for (const Box& cover : covers_) {
        next_.clear();
        for (const Box& piece : pieces_) Subtract(piece, cover, next_);
        pieces_.swap(next_);
        if (pieces_.empty()) return true;
        if (pieces_.size() > MAX_PIECES) return false;
    }
    return false;
}

void CanvasOcclusion::AddCover(const Box& cover) {
    if (!cover.empty()) covers_.push_back(cover);
}

}  // namespace engine
