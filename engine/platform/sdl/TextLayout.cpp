/*
 * Breaks styled text into positioned fragments and later draws them aligned in a box. Layout cuts
 * each run into words, stretches of spaces and line breaks, and Place puts each piece at the
 * cursor, wrapping when needed. Draw reads the stored fragments, line widths and font size, so
 * Layout must come first.
 */
#include "engine/platform/sdl/TextLayout.h"

#include <cfloat>
#include <cmath>

namespace engine {

void TextLayout::Layout(const std::vector<Run>& runs, float fontPixels, float lineSpacing, float maxWidth) {
    fragments_.clear();
    // There is at least one line from the start, so back() is valid in Place and empty text is
    // still one line high.
    lineWidths_.assign(1, 0.0f);
    fontPixels_ = fontPixels;
    lineSpacing_ = lineSpacing;
    maxWidth_ = maxWidth;
    cursor_ = 0.0f;
    for (const Run& run : runs) {
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                NewLine();
                rest.remove_prefix(1);
                continue;
            }
            const bool space = rest.front() == ' ';
            size_t end = 0;
            while (end < rest.size() && rest[end] != '\n' && (rest[end] == ' ') == space) ++end;
            Place(rest.substr(0, end), run, space);
            rest.remove_prefix(end);
        }
    }
}

void TextLayout::Place(std::string_view piece, const Run& run, bool isSpace) {
    const float width = Measure(piece, run.font);
    const bool lineHasText = lineWidths_.back() > 0.0f;
    // Spaces move the cursor but leave the line width alone, so trailing ones do not shift centred
    // or right-aligned lines. Those opening the very first line are kept.
    if (isSpace) {
        // Spaces that would start a wrapped line are dropped.
        if (cursor_ == 0.0f && lineWidths_.size() > 1 && !lineHasText) return;
        fragments_.push_back({piece, run.font, run.color, cursor_, static_cast<int>(lineWidths_.size()) - 1});
        cursor_ += width;
        return;
    }
    // At a limit of 100, a word of 40 after a cursor of 65 would reach 105 and wraps; exactly 100
    // still fits. A limit of 0 or less turns wrapping off.
    if (maxWidth_ > 0.0f && lineHasText && cursor_ + width > maxWidth_) NewLine();
    fragments_.push_back({piece, run.font, run.color, cursor_, static_cast<int>(lineWidths_.size()) - 1});
    cursor_ += width;
    lineWidths_.back() = cursor_;
}

float TextLayout::Measure(std::string_view piece, ImFont* font) const {
    return font->CalcTextSizeA(fontPixels_, FLT_MAX, 0.0f, piece.data(), piece.data() + piece.size()).x;
}

void TextLayout::NewLine() {
    lineWidths_.push_back(0.0f);
    cursor_ = 0.0f;
}

// Spacing counts only between lines: three lines at 20 pixels and spacing 1.5 make 80.
float TextLayout::height() const {
    return fontPixels_ * lineSpacing_ * static_cast<float>(lineWidths_.size() - 1) + fontPixels_;
}

void TextLayout::Draw(ImDrawList* drawList, ImVec2 boxMin, ImVec2 boxMax, TextAnchor anchor) const {
    // Relies on the anchors being numbered row by row from the upper left: 5 gives column 1 and
    // row 0.5, the middle right.
    const int a = static_cast<int>(anchor);
    const float column = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float row = static_cast<float>(a / 3) * 0.5f;     // 0 upper, 0.5 middle, 1 lower
    const float top = boxMin.y + (boxMax.y - boxMin.y - height()) * row;
    const float lineHeight = fontPixels_ * lineSpacing_;
    for (const Fragment& f : fragments_) {
        const float left =
            boxMin.x + (boxMax.x - boxMin.x - lineWidths_[static_cast<size_t>(f.line)]) * column;
        // Whole pixels keep the glyphs as sharp as they were baked.
        const ImVec2 at(std::floor(left + f.x + 0.5f),
                        std::floor(top + lineHeight * static_cast<float>(f.line) + 0.5f));
        drawList->AddText(f.font, fontPixels_, at, f.color, f.text.data(), f.text.data() + f.text.size());
    }
}

}  // namespace engine
