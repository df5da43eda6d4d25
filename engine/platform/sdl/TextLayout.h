#pragma once

#include <imgui.h>

#include <string_view>
#include <vector>

#include "engine/ui/TextAnchor.h"

namespace engine {

// Places styled runs of text in a box: words wrap at the box's width (a word wider than the box stands on
// its own line), "\n" breaks lines, and the lines sit in the box by its anchor. The runs' text must live
// until the layout is drawn.
class TextLayout {
public:
    struct Run {
        std::string_view text;
        ImFont* font;
        ImU32 color;
    };

    void Layout(const std::vector<Run>& runs, float fontPixels, float lineSpacing, float maxWidth);
    void Draw(ImDrawList* drawList, ImVec2 boxMin, ImVec2 boxMax, TextAnchor anchor) const;
    int lineCount() const { return static_cast<int>(lineWidths_.size()); }
    float lineWidth(int line) const { return lineWidths_[static_cast<size_t>(line)]; }
    float height() const;

private:
    struct Fragment {
        std::string_view text;
        ImFont* font;
        ImU32 color;
        float x;
        int line;
    };

    void Place(std::string_view piece, const Run& run, bool isSpace);
    float Measure(std::string_view piece, ImFont* font) const;
    void NewLine();

    std::vector<Fragment> fragments_;
    std::vector<float> lineWidths_;  // without trailing spaces
    float fontPixels_ = 0.0f;
    float lineSpacing_ = 1.0f;
    float maxWidth_ = 0.0f;
    float cursor_ = 0.0f;
};

}  // namespace engine
