#pragma once

#include <string>
#include <vector>

struct ImFont;

namespace engine {

// The interface's typefaces in the ImGui font atlas: a regular and a bold face baked at a few pixel sizes,
// so text of any size is drawn from a bake at or just above it (sharp when scaled down a little). Without
// the TrueType files, ImGui's built-in font stands in for both.
class UiFonts {
public:
    static constexpr const char* REGULAR_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Adds the fonts to the current ImGui context's atlas (before the backend builds its texture).
    void Load(const std::string& regularPath = REGULAR_PATH, const std::string& boldPath = BOLD_PATH);
    // The bake to draw text of this pixel size with.
    ImFont* Pick(bool bold, float pixelSize) const;
    bool usesTrueType() const { return trueType_; }

private:
    struct Bake {
        float size;
        ImFont* font;
    };
    static bool AddFace(const std::string& path, std::vector<Bake>& out);

    std::vector<Bake> regular_;
    std::vector<Bake> bold_;
    bool trueType_ = false;
};

}  // namespace engine
