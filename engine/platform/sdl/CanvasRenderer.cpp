/*
 * Turns the interface's graphics into one ImGui draw list per frame and hands it to the GL side.
 * Render collects the graphics in draw order, MarkHidden walks them backwards to flag images
 * buried under opaque ones, and Draw then walks forwards over the rest. Both passes resolve a
 * graphic through Place, so they agree on its corners, colour and clip. Rendering does nothing
 * until Initialise has succeeded.
 */
#include "engine/platform/sdl/CanvasRenderer.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

ImU32 ToImColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32({std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                           std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)});
}

// World corners of an overlay canvas are screen pixels from the bottom left; ImGui counts from the top.
void ToImGui(const std::array<Vector3, 4>& world, float surfaceHeight, ImVec2 (&out)[4]) {
    // On a surface 1000 high, a corner at y 200 lands at 800. The order of the corners is kept, so
    // the first is still the bottom left.
    for (int i = 0; i < 4; ++i) out[i] = {world[i].x, surfaceHeight - world[i].y};
}

// Takes the corners in any order, so a rotated or mirrored element yields its upright enclosing
// box.
void Bounds(const ImVec2 (&c)[4], ImVec2& min, ImVec2& max) {
    min = max = c[0];
    for (const ImVec2& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
}

}  // namespace

// The painter is given the texture cache, which is declared before it and so is already
// constructed here.
CanvasRenderer::CanvasRenderer(std::string contentRoot)
    : textures_(std::move(contentRoot)), painter_(textures_) {}

CanvasRenderer::~CanvasRenderer() {
    // A failed Initialise has already undone its own steps; only a completed one leaves something
    // to shut down.
    if (!initialised_) return;
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool CanvasRenderer::Initialise(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no settings file beside the game
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    fonts_.Load();
    // Each failure below undoes the earlier steps in reverse order, backend before context, and
    // leaves initialised_ false for the destructor.
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        ImGui::DestroyContext();
        return false;
    }
    if (!draw_.Initialise()) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    initialised_ = true;
    return true;
}

void CanvasRenderer::Render(int surfaceWidth, int surfaceHeight) {
    if (!initialised_) return;
    ImGui_ImplSDL2_NewFrame();
    // Draw lists in drawable pixels, whatever the window's scale.
    ImGuiIO& io = ImGui::GetIO();
    // Set after the backend's new frame, which fills both values from the window, and before
    // ImGui::NewFrame, which reads them. A 540x960 window at double density thus gets 1080x1920 at
    // scale 1.
    io.DisplaySize = ImVec2(static_cast<float>(surfaceWidth), static_cast<float>(surfaceHeight));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    dl_ = ImGui::GetBackgroundDrawList();

    EventSystem::Current().CollectDrawOrder(graphics_);
    // Counts what was collected, before hidden and invisible graphics drop out.
    graphicCount_ = static_cast<int>(graphics_.size());
    MarkHidden(static_cast<float>(surfaceWidth), static_cast<float>(surfaceHeight));
    for (size_t i = 0; i < graphics_.size(); ++i) {
        if (!hidden_[i]) Draw(*graphics_[i], static_cast<float>(surfaceHeight));
    }

    ImGui::Render();
    draw_.Render(*ImGui::GetDrawData(), surfaceWidth, surfaceHeight);
}

bool CanvasRenderer::Place(Graphic& graphic, float surfaceHeight, Placement& out) const {
    if (!graphic.isActiveAndEnabled()) return false;
    const RectTransform* rect = graphic.rectTransform();
    if (!rect) return false;
    out.color = graphic.drawColor();
    if (out.color.a <= 0.0f) return false;
    ToImGui(rect->GetWorldCorners(), surfaceHeight, out.corners);
    // The sign is dropped because a mirrored element still needs a positive size: font size 20
    // under a scale of -1.5 gives 30 pixels.
    out.scale = std::abs(rect->lossyScale().y);
    // Written for every graphic that gets this far, null for other kinds, so a Placement reused in
    // a loop keeps no image from the previous one.
    out.image = dynamic_cast<Image*>(&graphic);
    if (out.image) {
        out.color = out.color * (out.image->sprite ? out.image->sprite->tint : Color::white());
    }
    out.clipped = ClipOf(graphic, surfaceHeight, out.clip);
    return true;
}

void CanvasRenderer::MarkHidden(float surfaceWidth, float surfaceHeight) {
    // An image's drawing reaches past its box by the anti-aliased fringe; the margin takes it in.
    constexpr float FRINGE = 1.5f;
    // Flags share their index with graphics_, so the list must not change between this pass and
    // the drawing loop.
    hidden_.assign(graphics_.size(), 0);
    occlusion_.Clear();
    Placement at;
    // Runs from the last drawn to the first, so the covers hold only what lies above the current
    // graphic. The test precedes the decrement, which keeps the unsigned index from wrapping and
    // ends at once on an empty list.
    for (size_t i = graphics_.size(); i-- > 0;) {
        if (!Place(*graphics_[i], surfaceHeight, at)) continue;
        // Text is cheap to draw and may overflow its box, so it is always drawn.
        if (!at.image) continue;
        ImVec2 min, max;
        Bounds(at.corners, min, max);
        // Nothing is drawn off the surface, so the footprint ends at its edges.
        const CanvasOcclusion::Box footprint{
            {std::max(min.x - FRINGE, 0.0f), std::max(min.y - FRINGE, 0.0f)},
            {std::min(max.x + FRINGE, surfaceWidth), std::min(max.y + FRINGE, surfaceHeight)}};
        // The footprint ignores the element's clip, which can only make it larger: a clipped image
        // may be drawn needlessly, but is not dropped for it. A footprint wholly off the surface
        // is empty and counts as showing.
        if (occlusion_.Hides(footprint)) {
            hidden_[i] = 1;
            continue;
        }
        CanvasOcclusion::Box cover;
        // An image without an opaque box is still drawn, but hides nothing beneath it.
        if (!SpritePainter::OpaqueBox(*at.image, at.corners, ToImColor(at.color), at.scale, cover.min,
                                      cover.max))
            continue;
        // Only the part inside the viewport hides anything: an image spanning 0 to 500 in a view
        // from 100 to 300 covers 100 to 300. With no overlap the box turns out empty and AddCover
        // ignores it.
        if (at.clipped) {
            cover.min = {std::max(cover.min.x, at.clip.min.x), std::max(cover.min.y, at.clip.min.y)};
            cover.max = {std::min(cover.max.x, at.clip.max.x), std::min(cover.max.y, at.clip.max.y)};
        }
        occlusion_.AddCover(cover);
    }
}

void CanvasRenderer::Draw(Graphic& graphic, float surfaceHeight) {
    Placement at;
    if (!Place(graphic, surfaceHeight, at)) return;
    // The true argument intersects with the clip rectangle already in force; the matching pop
    // below has to run whichever branch draws.
    if (at.clipped) dl_->PushClipRect(at.clip.min, at.clip.max, true);
    if (at.image) {
        painter_.Paint(dl_, *at.image, at.corners, ToImColor(at.color), at.scale);
    } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
        DrawText(*text, at.corners, at.scale);
    } else if (auto* label = dynamic_cast<RichTextLabel*>(&graphic)) {
        DrawRichText(*label, at.corners, at.scale);
    } else if (auto* raw = dynamic_cast<RawImage*>(&graphic)) {
        DrawRawImage(*raw, at.corners, ToImColor(at.color));
    }
    if (at.clipped) dl_->PopClipRect();
}

void CanvasRenderer::DrawRawImage(const RawImage& image, const ImVec2 (&corners)[4], ImU32 color) {
    const RenderTexture* texture = image.texture.get();
    // A texture that was not drawn in this frame is skipped rather than shown with an old picture.
    if (!texture || !texture->nativeTexture() || !texture->WasDrawnInFrame(Time::frameCount())) return;
    // GL textures start at their bottom row, as the element's corners do: bottom left, top left, top
    // right, bottom right.
    const Rect& uv = image.uvRect;
    const ImVec2 uvs[4] = {{uv.x, uv.y},
                           {uv.x, uv.y + uv.height},
                           {uv.x + uv.width, uv.y + uv.height},
                           {uv.x + uv.width, uv.y}};
    // The GL texture name travels inside ImGui's texture handle, widened to pointer size first.
    const auto id = reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture->nativeTexture()));
    dl_->AddImageQuad(id, corners[0], corners[1], corners[2], corners[3], uvs[0], uvs[1], uvs[2], uvs[3],
                      color);
}

void CanvasRenderer::DrawText(const Text& text, const ImVec2 (&corners)[4], float scale) {
    if (text.text().empty()) return;
    const float pixels = static_cast<float>(text.fontSize) * scale;
    // Below one pixel there is nothing to read: size 12 at scale 0.05 would be 0.6.
    if (pixels < 1.0f) return;
    ImVec2 min, max;
    Bounds(corners, min, max);
    // Plain text becomes a single run, so it shares the layout path of rich text.
    runs_.assign(1, {text.text(), fonts_.Pick(text.bold, pixels), ToImColor(text.drawColor())});
    layout_.Layout(runs_, pixels, text.lineSpacing, max.x - min.x);
    layout_.Draw(dl_, min, max, text.alignment);
}

void CanvasRenderer::DrawRichText(const RichTextLabel& label, const ImVec2 (&corners)[4], float scale) {
    const float pixels = static_cast<float>(label.fontSize) * scale;
    if (label.text().empty() || pixels < 1.0f) return;
    ImVec2 min, max;
    Bounds(corners, min, max);
    // The runs carry the label's own colour; the tint and the groups' fading apply on top.
    const std::vector<RichTextLabel::TextRun> styled = label.runs();
    const Color tint = label.tint();
    const float groupAlpha = CanvasGroup::EffectiveAlpha(label.gameObject());
    runs_.clear();
    for (const RichTextLabel::TextRun& run : styled) {
        // Alphas multiply: a run at 0.8 under a tint of 0.5 in a group at 0.5 ends at 0.2.
        Color c = run.color * tint;
        c.a *= groupAlpha;
        runs_.push_back({run.text, fonts_.Pick(run.bold, pixels), ToImColor(c)});
    }
    layout_.Layout(runs_, pixels, 1.0f, max.x - min.x);
    layout_.Draw(dl_, min, max, label.alignment);
}

bool CanvasRenderer::ClipOf(const Graphic& graphic, float surfaceHeight, CanvasOcclusion::Box& out) const {
    // Everything inside a scroll view is cut to its viewport, nested views to all of theirs.
    bool clipped = false;
    // Bounds this wide leave the first viewport unchanged when it is intersected with them.
    ImVec2 clipMin(-1e9f, -1e9f), clipMax(1e9f, 1e9f);
    // The walk starts at the parent, so a graphic on the scroll view's own object is not cut by
    // that view.
    for (const GameObject* go = graphic.gameObject()->parentObject(); go; go = go->parentObject()) {
        const auto* scroll = go->GetComponent<ScrollRect>();
        if (!scroll || !scroll->isActiveAndEnabled()) continue;
        // A scroll view without a viewport clips to its own rectangle.
        const RectTransform* view =
            scroll->viewport ? scroll->viewport.Get() : dynamic_cast<RectTransform*>(go->transform());
        if (!view) continue;
        ImVec2 corners[4], min, max;
        ToImGui(view->GetWorldCorners(), surfaceHeight, corners);
        Bounds(corners, min, max);
        // Intersecting keeps the tightest limits: views spanning 0 to 400 and 300 to 600 leave 300
        // to 400.
        clipMin = {std::max(clipMin.x, min.x), std::max(clipMin.y, min.y)};
        clipMax = {std::min(clipMax.x, max.x), std::min(clipMax.y, max.y)};
        clipped = true;
    }
    // Viewports that do not meet would give a maximum below the minimum; raising it makes a clip
    // of zero size instead. With limits 300 and 200, both become 300.
    out = {clipMin, {std::max(clipMin.x, clipMax.x), std::max(clipMin.y, clipMax.y)}};
    return clipped;
}

}  // namespace engine
