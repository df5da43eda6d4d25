/*
 * Turns one interface image into ImGui draw commands, working from the whole image to its filled
 * part and then to its shape. Paint stores the target list in dl_, which the private painters draw
 * into, so they may run only beneath it. PaintImage settles the box and the fill: whole and linear
 * fills go on to PaintShape, radial ones to PaintRadial and its triangle fan. OpaqueBox draws
 * nothing; it repeats the box, rounding and fill decisions to tell which pixels Paint would cover
 * completely, so a change on one side needs the same change on the other.
 */
#include "engine/platform/sdl/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Collections.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/platform/sdl/UiDrawRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
// Steps in a full turn, 7.5 degrees each; PaintFan takes a share of them in proportion to its
// angle.
constexpr int ELLIPSE_SEGMENTS = 48;

// Dims the colour channels and leaves alpha alone: a red of 200 at factor 0.82 becomes 164.
ImU32 Scaled(ImU32 color, float factor) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    return ImGui::ColorConvertFloat4ToU32({c.x * factor, c.y * factor, c.z * factor, c.w});
}

// Checks that both ends of each side agree within a hundredth of a pixel, so rounding noise does
// not count as turning. Half turns and mirroring pass, because the sides stay upright; a quarter
// turn fails, because corners 0 and 1 then differ in x.
bool AxisAligned(const ImVec2 (&c)[4]) {
    constexpr float EPS = 0.01f;
    return std::abs(c[0].x - c[1].x) < EPS && std::abs(c[2].x - c[3].x) < EPS &&
           std::abs(c[1].y - c[2].y) < EPS && std::abs(c[0].y - c[3].y) < EPS;
}

bool Opaque(ImU32 color) {
    return ((color >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF;
}

}  // namespace

void SpritePainter::Paint(ImDrawList* drawList, const Image& image, const ImVec2 (&corners)[4], ImU32 color,
                          float scale) {
    dl_ = drawList;
    // Pictures bring their own texture; every other shape is one flat colour.
    dl_->PushTextureID(UiDrawRenderer::FlatTexture(false));
    PaintImage(image, corners, color, scale);
    dl_->PopTextureID();
}

bool SpritePainter::OpaqueBox(const Image& image, const ImVec2 (&corners)[4], ImU32 color, float scale,
                              ImVec2& outMin, ImVec2& outMax) {
    if (!Opaque(color) || !AxisAligned(corners)) return false;
    // A partial fill leaves some of the box uncovered. A fill of 1 or more is painted whole by
    // PaintImage, so it can still count as opaque.
    if (image.type == Image::Type::Filled && image.fillAmount() < 1.0f) return false;
    const Sprite* sprite = image.sprite.get();
    Box box = BoxOf(corners);
    if (sprite) {
        // Rounding is tested on the box before the aspect fit, PaintShape's on the box after it.
        // Both agree here, since only zero or non-zero matters and fitting does not shrink a real
        // box to nothing.
        if (sprite->shape != Sprite::Shape::RoundedBox || Rounding(*sprite, box, scale) > 0.0f) return false;
        if (image.preserveAspect) box = FitAspect(box, *sprite);
    }
    outMin = box.min;
    outMax = box.max;
    return true;
}

void SpritePainter::PaintImage(const Image& image, const ImVec2 (&corners)[4], ImU32 color, float scale) {
    const Sprite* sprite = image.sprite.get();
    if (!AxisAligned(corners)) {
        // Turned elements lose their rounding: ImGui rounds only upright boxes.
        dl_->AddQuadFilled(corners[0], corners[1], corners[2], corners[3], color);
        return;
    }
    Box box = BoxOf(corners);
    // The fit comes before the fill, so the fill fraction is measured along the fitted box and not
    // along the element.
    if (sprite && image.preserveAspect) box = FitAspect(box, *sprite);
    if (image.type != Image::Type::Filled || image.fillAmount() >= 1.0f) {
        PaintShape(sprite, box, color, scale);
        return;
    }
    const float fill = image.fillAmount();
    if (fill <= 0.0f) return;
    if (image.fillMethod == Image::FillMethod::Horizontal ||
        image.fillMethod == Image::FillMethod::Vertical) {
        // The shape is drawn whole and clipped to the filled part, so rounded ends stay rounded.
        Box part = box;
        const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
        const bool fromStart = image.fillOrigin == 0;  // left, or bottom
        if (horizontal) {
            // With a box from x 100 to 300 and a fill of 0.25, w is 50: origin 0 keeps 100 to 150,
            // any other origin keeps 250 to 300.
            const float w = box.size().x * fill;
            fromStart ? part.max.x = box.min.x + w : part.min.x = box.max.x - w;
        } else {
            // The screen's y grows downwards, so filling from the bottom moves part.min.y up from
            // box.max.y.
            const float h = box.size().y * fill;
            fromStart ? part.min.y = box.max.y - h : part.max.y = box.min.y + h;
        }
        // The last argument intersects this rectangle with the clip already in force, so a partly
        // filled image stays inside whatever region encloses it.
        dl_->PushClipRect(part.min, part.max, true);
        PaintShape(sprite, box, color, scale);
        dl_->PopClipRect();
        return;
    }
    PaintRadial(image, box, color);
}

void SpritePainter::PaintShape(const Sprite* sprite, const Box& box, ImU32 color, float scale) {
    if (!sprite) {
        PaintRect(box, color, 0.0f);
        return;
    }
    switch (sprite->shape) {
        case Sprite::Shape::RoundedBox:
            PaintRect(box, color, Rounding(*sprite, box, scale));
            break;
        case Sprite::Shape::Circle:
            PaintEllipse(box, color);
            break;
        case Sprite::Shape::Icon:
            PaintIcon(sprite->iconId, box, color);
            break;
        case Sprite::Shape::Image:
            PaintPicture(*sprite, box, color);
            break;
    }
}

void SpritePainter::PaintRect(const Box& box, ImU32 color, float rounding) {
    // Square corners at full opacity cover every pixel of the box: nothing beneath needs drawing or blending.
    const bool opaque = rounding <= 0.0f && Opaque(color);
    if (opaque) {
        // Nested inside the texture Paint pushed; the pop below brings that one back for the
        // shapes that follow.
        dl_->PushTextureID(UiDrawRenderer::FlatTexture(true));
        dl_->AddRectFilled(box.min, box.max, color);
        dl_->PopTextureID();
    } else if (rounding >= 0.5f && (color & IM_COL32_A_MASK) != 0) {
        // Fully transparent colours take the last branch instead, where ImGui drops them without
        // adding vertices.
        fills_.RoundedBox(dl_, box.min, box.max, color, rounding);
    } else {
        dl_->AddRectFilled(box.min, box.max, color, rounding);  // ImGui draws tiny roundings square
    }
}

void SpritePainter::PaintEllipse(const Box& box, ImU32 color) {
    const ImVec2 c = box.centre();
    const ImVec2 r = {box.size().x * 0.5f, box.size().y * 0.5f};
    // Increasing angles run clockwise on a y-down screen, the order ImGui's anti-aliasing expects.
    for (int i = 0; i < ELLIPSE_SEGMENTS; ++i) {
        // The last step stops one short of a full turn, since the outline closes on its first
        // point. Step 12 gives a quarter turn, which is the lowest point of the ellipse.
        const float a = 2.0f * PI * static_cast<float>(i) / ELLIPSE_SEGMENTS;
        dl_->PathLineTo({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
    }
    fills_.AroundCentre(dl_, c, color);
}

void SpritePainter::PaintPicture(const Sprite& sprite, const Box& box, ImU32 color) {
    // Texture 0 means the file could not be used; the box is then filled with the tint, so the
    // element still shows.
    const unsigned texture = textures_.Get(sprite.imagePath);
    if (!texture) {
        dl_->AddRectFilled(box.min, box.max, color);
        return;
    }
    // The integer GL texture name travels inside ImGui's texture handle. Texture coordinate (0, 0)
    // goes to the upper left of the box, and the colour multiplies the picture.
    dl_->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), box.min, box.max, {0, 0},
                  {1, 1}, color);
}

void SpritePainter::PaintIcon(const std::string& icon, const Box& box, ImU32 color) {
    const ImVec2 o = box.min;
    const ImVec2 s = box.size();
    // Maps fractions of the box to pixels, with (0, 0) at the upper left, so icons stretch with a
    // box that is not square.
    auto at = [&](float x, float y) { return ImVec2(o.x + s.x * x, o.y + s.y * y); };
    // Lines are 12% of the shorter side but at least 1.5 pixels: a 40 by 60 box gives 4.8, while a
    // 10 by 10 box would give 1.2 and gets 1.5.
    const float stroke = std::max(1.5f, 0.12f * std::min(s.x, s.y));
    if (icon == "coin") {
        PaintEllipse(box, color);
        // Drawn over the full disc, the darker inner one leaves a bright rim, and the bar on top
        // returns to the full colour. The order of the three calls makes the picture.
        PaintEllipse({at(0.18f, 0.18f), at(0.82f, 0.82f)}, Scaled(color, 0.82f));
        dl_->AddRectFilled(at(0.44f, 0.3f), at(0.56f, 0.7f), color, 0.05f * s.x);
    } else if (icon == "star") {
        const ImVec2 c = at(0.5f, 0.53f);
        ImVec2 p[10];
        for (int i = 0; i < 10; ++i) {
            // Starts straight up and turns 36 degrees a step. Even points lie at radius 0.5 and
            // odd ones at 0.2, which makes five tips with notches between them.
            const float a = -PI / 2.0f + PI * static_cast<float>(i) / 5.0f;
            const float r = (i % 2 == 0 ? 0.5f : 0.2f);
            p[i] = {c.x + s.x * r * std::cos(a), c.y + s.y * r * std::sin(a)};
        }
        // A star is not convex, so it is filled as ten triangles around its centre; the modulo
        // joins the last point to the first.
        for (int i = 0; i < 10; ++i) dl_->AddTriangleFilled(c, p[i], p[(i + 1) % 10], color);
    } else if (icon == "lock") {
        dl_->AddRectFilled(at(0.15f, 0.45f), at(0.85f, 0.95f), color, 0.08f * s.x);
        // From half a turn to a full turn is the upper half of a circle on a y-down screen: an
        // arch whose ends meet the top of the body.
        dl_->PathArcTo(at(0.5f, 0.45f), 0.24f * s.x, PI, 2.0f * PI);
        dl_->PathStroke(color, 0, stroke);
    } else if (icon == "play") {
        dl_->AddTriangleFilled(at(0.25f, 0.15f), at(0.85f, 0.5f), at(0.25f, 0.85f), color);
    } else if (icon == "pause") {
        dl_->AddRectFilled(at(0.22f, 0.15f), at(0.42f, 0.85f), color);
        dl_->AddRectFilled(at(0.58f, 0.15f), at(0.78f, 0.85f), color);
    } else if (icon == "check") {
        const ImVec2 p[3] = {at(0.15f, 0.5f), at(0.4f, 0.78f), at(0.85f, 0.22f)};
        dl_->AddPolyline(p, 3, color, 0, stroke);
    } else if (icon == "cross" || icon == "close") {
        dl_->AddLine(at(0.2f, 0.2f), at(0.8f, 0.8f), color, stroke);
        dl_->AddLine(at(0.8f, 0.2f), at(0.2f, 0.8f), color, stroke);
    } else if (icon == "back") {
        const ImVec2 p[3] = {at(0.65f, 0.15f), at(0.3f, 0.5f), at(0.65f, 0.85f)};
        dl_->AddPolyline(p, 3, color, 0, stroke);
    } else if (icon == "heart") {
        PaintEllipse({at(0.1f, 0.15f), at(0.52f, 0.57f)}, color);
        PaintEllipse({at(0.48f, 0.15f), at(0.9f, 0.57f)}, color);
        dl_->AddTriangleFilled(at(0.12f, 0.45f), at(0.88f, 0.45f), at(0.5f, 0.9f), color);
    } else if (icon == "home") {
        dl_->AddTriangleFilled(at(0.5f, 0.1f), at(0.92f, 0.5f), at(0.08f, 0.5f), color);
        dl_->AddRectFilled(at(0.22f, 0.48f), at(0.78f, 0.9f), color);
    } else {
        // The names are kept in the painter across calls, and AddUnique's result decides whether
        // to warn. An empty icon id ends up here too.
        if (Collections::AddUnique(unknownIcons_, icon)) {
            Log::Warning("Icon {0} is not drawn by this platform; a circle stands in\n", icon);
        }
        PaintEllipse(box, color);
    }
}

// Works out a centre, a starting angle and a range for the fill method, then hands the filled
// share of the range to PaintFan. PaintImage calls it only for fills between 0 and 1, both
// excluded.
void SpritePainter::PaintRadial(const Image& image, const Box& box, ImU32 color) {
    const float fill = image.fillAmount();
    // The mask keeps the origin within 0 to 3, as the four-entry tables below require.
    const int origin = image.fillOrigin & 3;
    // Angles grow clockwise on a y-down screen, so a clockwise fill has a positive span.
    const float direction = image.fillClockwise ? 1.0f : -1.0f;
    const ImVec2 size = box.size();
    ImVec2 centre = box.centre();
    float range = 2.0f * PI;
    float start = PI / 2.0f - static_cast<float>(origin) * PI / 2.0f;  // bottom, right, top, left
    if (image.fillMethod == Image::FillMethod::Radial180) {
        const ImVec2 edges[4] = {
            {centre.x, box.max.y}, {box.min.x, centre.y}, {centre.x, box.min.y}, {box.max.x, centre.y}};
        centre = edges[origin];
        range = PI;
        // The sweep starts along the edge that holds the centre and crosses the box. Origin 0 sits
        // at the middle of the bottom edge: clockwise runs from left over the top to right, and
        // the half turn added below makes the other direction start at the right.
        start = PI + static_cast<float>(origin) * PI / 2.0f;
        if (!image.fillClockwise) start += PI;
    } else if (image.fillMethod == Image::FillMethod::Radial90) {
        const ImVec2 cornerPoints[4] = {{box.min.x, box.max.y}, box.min, {box.max.x, box.min.y}, box.max};
        centre = cornerPoints[origin];
        range = PI / 2.0f;
        // Origin 0 is the bottom left corner: clockwise starts straight up and ends pointing
        // right. The other direction starts a quarter turn later, at the right, and sweeps back
        // over the same quarter.
        start = -PI / 2.0f + static_cast<float>(origin) * PI / 2.0f;
        if (!image.fillClockwise) start += PI / 2.0f;
    }
    const bool circle = image.sprite && image.sprite->shape == Sprite::Shape::Circle &&
                        image.fillMethod == Image::FillMethod::Radial360;
    // Other shapes: a pie reaching every corner, cut to the box.
    const float reach = std::sqrt(size.x * size.x + size.y * size.y) * 2.0f;
    const ImVec2 radii = circle ? ImVec2(size.x * 0.5f, size.y * 0.5f) : ImVec2(reach, reach);
    dl_->PushClipRect(box.min, box.max, true);
    // A Radial360 fill of 0.25 from origin 2, clockwise, starts straight up and spans a quarter
    // turn to the right, covering the upper right quarter.
    PaintFan(centre, radii, start, direction * range * fill, color);
    dl_->PopClipRect();
}

void SpritePainter::PaintFan(ImVec2 centre, ImVec2 radii, float from, float span, ImU32 color) {
    // The absolute value keeps the count positive for anticlockwise spans. A quarter turn takes 12
    // segments, and very thin slices still get 2.
    const int segments =
        std::max(2, static_cast<int>(std::ceil(std::abs(span) / (2.0f * PI) * ELLIPSE_SEGMENTS)));
    // Without the anti-aliased fringe, neighbouring triangles meet without seams.
    const ImDrawListFlags flags = dl_->Flags;
    dl_->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    ImVec2 previous = {centre.x + radii.x * std::cos(from), centre.y + radii.y * std::sin(from)};
    for (int i = 1; i <= segments; ++i) {
        const float a = from + span * static_cast<float>(i) / static_cast<float>(segments);
        const ImVec2 next = {centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)};
        dl_->AddTriangleFilled(centre, previous, next, color);
        previous = next;
    }
    // The flags belong to the shared draw list, so they must be put back or later shapes would
    // lose their smooth edges.
    dl_->Flags = flags;
}

// Two opposite corners are enough for an upright box; taking the minimum and maximum also sorts
// out mirrored or half-turned elements.
SpritePainter::Box SpritePainter::BoxOf(const ImVec2 (&corners)[4]) {
    return {{std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)},
            {std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)}};
}

// Converts the radius to pixels and caps it at half the shorter side. Radius 12 at scale 2 in a
// 100 by 40 box would be 24 and becomes 20; negative results become 0.
float SpritePainter::Rounding(const Sprite& sprite, const Box& box, float scale) {
    const ImVec2 size = box.size();
    return std::max(std::min(sprite.cornerRadius * scale, 0.5f * std::min(size.x, size.y)), 0.0f);
}

// Finds the largest centred box with the sprite's proportions. In a 200 by 100 box, a 50 by 100
// sprite gets 50 by 100 and a 400 by 100 sprite gets 200 by 50. Sprites without a positive size
// keep the whole box.
SpritePainter::Box SpritePainter::FitAspect(const Box& box, const Sprite& sprite) {
    if (sprite.size.x <= 0.0f || sprite.size.y <= 0.0f) return box;
    const ImVec2 size = box.size();
    const float aspect = sprite.size.x / sprite.size.y;
    ImVec2 fitted = size;
    // The floor under the height avoids dividing by zero when the box is flat.
    if (size.x / std::max(size.y, 1e-6f) > aspect) {
        fitted.x = size.y * aspect;
    } else {
        fitted.y = size.x / aspect;
    }
    const ImVec2 c = box.centre();
    return {{c.x - fitted.x * 0.5f, c.y - fitted.y * 0.5f}, {c.x + fitted.x * 0.5f, c.y + fitted.y * 0.5f}};
}

}  // namespace engine
