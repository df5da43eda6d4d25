/*
 * Draws ImGui's output through two small GL programs that share one vertex array and one vertex
 * and index buffer pair. Initialise must succeed before Render, since it builds the programs, the
 * vertex layout and the font texture. Render sets the shared state once, then uploads each draw
 * list in turn and issues its commands, with Scissor clipping each one and Use choosing program,
 * blending and texture. The last mode and texture are remembered so that consecutive commands of
 * the same kind cost no GL state changes.
 */
#include "engine/platform/sdl/UiDrawRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

#include "engine/platform/sdl/GlTexture.h"

namespace engine {
namespace {

// Both programs use this vertex stage, so one set of attribute locations (0 position, 1 uv, 2
// colour) fits either and the vertex array need not change when the program does.
const char* const VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const FLAT_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* const TEXTURED_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Pixels from the top left of the draw data's display to GL's clip space.
void Orthographic(const ImDrawData& data, float (&m)[16]) {
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major, as GL reads it, with the translation in the last four. The y scale is negative
    // because ImGui's y grows downwards: for a 1080 by 1920 display at the origin, y = 0 gives 1
    // (the top), y = 1920 gives -1, and x = 0 gives -1.
    const float ortho[16] = {2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
                             0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
                             0.0f,           1.0f};
    for (int i = 0; i < 16; ++i) m[i] = ortho[i];
}

}  // namespace

// Deleting GL objects needs the context that made them to be current, so this must run before the
// context goes.
UiDrawRenderer::~UiDrawRenderer() {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

bool UiDrawRenderer::Initialise() {
    if (!flat_.Build("interface flat", VERTEX, FLAT_FRAGMENT) ||
        !textured_.Build("interface textured", VERTEX, TEXTURED_FRAGMENT)) {
        return false;
    }
    flatProjection_ = flat_.Uniform("uProjection");
    texturedProjection_ = textured_.Uniform("uProjection");
    // glUniform1i writes to the program in use, so Use comes first. The sampler keeps unit 0 from
    // here on, which is the unit SetUpState makes active.
    textured_.Use();
    glUniform1i(textured_.Uniform("uTexture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this binding, so it is made after the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(0);
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so vbo_
    // has to be bound already.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so the four colour bytes reach the shader as 0 to 1: a byte of 255 arrives as
    // 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "stackfall_gl";
    // Tells ImGui that commands may carry a vertex offset, which lets a list with 16-bit indices
    // hold more than 65536 vertices. Render must then honour VtxOffset in its draw calls.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // Thick lines are built as geometry rather than read from the atlas, so every shape stays flat.
    ImGui::GetStyle().AntiAliasedLinesUseTex = false;
    UploadFontAtlas();
    return true;
}

void UiDrawRenderer::UploadFontAtlas() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // One byte a texel, read as white with that coverage: a quarter of the memory the fragments read.
    atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
    fontTexture_ = GlTexture::Create(GL_R8, width, height, GL_RED, pixels);
    // Sampling gives (1, 1, 1, red), so a texel of 128 reads as white at about half alpha and the
    // vertex colour alone decides the tint.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
    // ImGui puts this id into the commands that draw from the atlas, and it comes back to Render
    // as TextureId.
    atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
    atlas->ClearTexData();  // the GL copy is the one in use
}

void UiDrawRenderer::Render(const ImDrawData& data, int surfaceWidth, int surfaceHeight) {
    if (data.CmdListsCount == 0 || surfaceWidth <= 0 || surfaceHeight <= 0) return;
    SetUpState(data, surfaceWidth, surfaceHeight);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each list replaces the whole contents of both buffers. Its indices and offsets count
        // from its own start, so it must be drawn before the next one is uploaded.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx), list.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;  // nothing here adds callbacks
            // An empty clip rectangle hides the command entirely, so it is skipped before any
            // program or texture change.
            if (!Scissor(data, cmd, surfaceHeight)) continue;
            const auto id = reinterpret_cast<uintptr_t>(cmd.TextureId);
            // The two marker ids are compared before the id is ever taken for a texture name; Use
            // binds it only in Textured mode.
            Use(id == FLAT_OPAQUE    ? Mode::Opaque
                : id == FLAT_BLENDED ? Mode::Flat
                                     : Mode::Textured,
                cmd.TextureId);
            // IdxOffset counts indices while GL wants bytes, hence the multiplication: offset 300
            // with 2-byte indices starts at byte 600. VtxOffset is added to every index read.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                                     static_cast<GLint>(cmd.VtxOffset));
        }
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void UiDrawRenderer::SetUpState(const ImDrawData& data, int surfaceWidth, int surfaceHeight) {
    glViewport(0, 0, surfaceWidth, surfaceHeight);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor of one so that the target's coverage adds up properly:
    // half-opaque over opaque gives 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    float projection[16];
    Orthographic(data, projection);
    flat_.Use();
    glUniformMatrix4fv(flatProjection_, 1, GL_FALSE, projection);
    textured_.Use();
    glUniformMatrix4fv(texturedProjection_, 1, GL_FALSE, projection);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    // Other code may have changed the program, blending or texture since the last call, so the
    // remembered state is dropped and the first command sets everything again.
    mode_ = Mode::None;
    boundTexture_ = nullptr;
}

void UiDrawRenderer::Use(Mode mode, ImTextureID texture) {
    // Opaque and Flat share a program and differ only in blending, so either change goes through
    // here.
    if (mode != mode_) {
        (mode == Mode::Textured ? textured_ : flat_).Use();
        mode == Mode::Opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
        mode_ = mode;
    }
    // Flat modes bind no texture, so boundTexture_ still holds after them and returning to the
    // same texture needs no new bind.
    if (mode == Mode::Textured && texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(texture)));
        boundTexture_ = texture;
    }
}

// ClipRect holds two corners (left, top, right, bottom), not a size. On a surface 1920 high, a
// clip from y 100 to 300 becomes a scissor box starting at row 1620, 200 rows high.
bool UiDrawRenderer::Scissor(const ImDrawData& data, const ImDrawCmd& cmd, int surfaceHeight) const {
    const ImVec2 offset = data.DisplayPos;
    const float x0 = cmd.ClipRect.x - offset.x, y0 = cmd.ClipRect.y - offset.y;
    const float x1 = cmd.ClipRect.z - offset.x, y1 = cmd.ClipRect.w - offset.y;
    if (x1 <= x0 || y1 <= y0) return false;
    // GL counts scissor rows from the bottom.
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(surfaceHeight) - y1),
              static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
    return true;
}

}  // namespace engine
