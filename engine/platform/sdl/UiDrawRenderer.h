#pragma once

#include <imgui.h>

#include <cstdint>

#include "engine/platform/sdl/GlShader.h"

namespace engine {

// Puts Dear ImGui's draw lists on screen with OpenGL 3.3, tuned for a software rasteriser, which pays for
// every fragment it shades: shapes of one flat colour are drawn without a texture fetch, and those that
// cover their pixels entirely (unrounded rectangles at full opacity) without blending, which also lets the
// rasteriser drop whatever they hide. Painters mark such shapes by drawing them under one of the flat
// texture ids below; every other id is a GL texture (the font atlas or a picture).
class UiDrawRenderer {
public:
    // Never a GL texture name (those are 32-bit), so they cannot collide with a real texture.
    static ImTextureID FlatTexture(bool opaque) {
        return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(opaque ? FLAT_OPAQUE : FLAT_BLENDED));
    }

    UiDrawRenderer() = default;
    ~UiDrawRenderer();
    UiDrawRenderer(const UiDrawRenderer&) = delete;
    UiDrawRenderer& operator=(const UiDrawRenderer&) = delete;

    // Builds the programs and uploads the font atlas of the current ImGui context (its fonts added first);
    // false, with the reason in the log, when the shaders do not build.
    bool Initialise();
    void Render(const ImDrawData& data, int surfaceWidth, int surfaceHeight);

private:
    static constexpr uint64_t FLAT_OPAQUE = uint64_t{1} << 40;
    static constexpr uint64_t FLAT_BLENDED = FLAT_OPAQUE + 1;

    enum class Mode { None, Opaque, Flat, Textured };

    void UploadFontAtlas();
    void SetUpState(const ImDrawData& data, int surfaceWidth, int surfaceHeight);
    void Use(Mode mode, ImTextureID texture);
    bool Scissor(const ImDrawData& data, const ImDrawCmd& cmd, int surfaceHeight) const;

    GlShader flat_;
    GlShader textured_;
    int flatProjection_ = -1;
    int texturedProjection_ = -1;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    unsigned fontTexture_ = 0;
    Mode mode_ = Mode::None;
    ImTextureID boundTexture_ = nullptr;
};

}  // namespace engine
