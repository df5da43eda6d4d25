#include "engine/platform/sdl/UiFonts.h"

#include <imgui.h>

#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Pixel sizes baked: a portrait phone screen's text runs from small print to big headings.
constexpr float BAKED_SIZES[] = {18.0f, 28.0f, 42.0f, 64.0f, 96.0f};

bool Readable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

}  // namespace

bool UiFonts::AddFace(const std::string& path, std::vector<Bake>& out) {
    // ImGui stops the program on a missing font file, so the file is checked first.
    if (!Readable(path)) return false;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    for (float size : BAKED_SIZES) {
        ImFontConfig config;
        config.OversampleH = size < 40.0f ? 2 : 1;
        config.OversampleV = 1;
        ImFont* font = atlas->AddFontFromFileTTF(path.c_str(), size, &config);
        if (!font) return false;
        out.push_back({size, font});
    }
    return true;
}

void UiFonts::Load(const std::string& regularPath, const std::string& boldPath) {
    regular_.clear();
    bold_.clear();
    trueType_ = AddFace(regularPath, regular_);
    if (!trueType_) {
        Log::Warning("Font {0} is missing; the interface uses the built-in font\n", regularPath);
        ImFont* builtIn = ImGui::GetIO().Fonts->AddFontDefault();
        regular_ = {{builtIn->FontSize, builtIn}};
    }
    if (!trueType_ || !AddFace(boldPath, bold_)) bold_ = regular_;
}

ImFont* UiFonts::Pick(bool bold, float pixelSize) const {
    const std::vector<Bake>& bakes = bold ? bold_ : regular_;
    for (const Bake& bake : bakes) {
        if (bake.size >= pixelSize) return bake.font;
    }
    return bakes.back().font;
}

}  // namespace engine
