/*
 * Compares CompactFill with ImGui's own convex fill. Each shape is drawn once by either side into
 * a list of its own, and MeasureOf reduces the triangles to area, edge length and number of
 * transparent vertices. Equal area and fringe mean the same picture, while shorter edges mean
 * fewer slivers. Two more tests look at the textures, which separate the unblended inside from the
 * blended fringe, and at allocations once the buffers have grown.
 */
#include "engine/platform/sdl/CompactFill.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/platform/sdl/UiDrawRenderer.h"
#include "support/AllocationCounter.h"

namespace {

// What a draw list holds, measured: the area its triangles cover, and the length of their edges, along
// which a tile rasteriser shades partly covered blocks (a fan of slivers makes it long).
struct Measure {
    double area = 0.0;
    double edges = 0.0;
    int transparentVertices = 0;
};

// Area is half the absolute cross product, so winding does not matter, but triangles that overlap
// would count twice and show as a difference. An edge shared by two triangles is counted for both.
// Vertices with alpha 0 form the outer rim of the fringe.
Measure MeasureOf(const ImDrawList& list) {
    Measure m;
    for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
        const ImVec2 a = list.VtxBuffer[list.IdxBuffer[i]].pos, b = list.VtxBuffer[list.IdxBuffer[i + 1]].pos,
                     c = list.VtxBuffer[list.IdxBuffer[i + 2]].pos;
        m.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        const auto length = [](ImVec2 p, ImVec2 q) { return std::hypot(q.x - p.x, q.y - p.y); };
        m.edges += length(a, b) + length(b, c) + length(c, a);
    }
    for (const ImDrawVert& v : list.VtxBuffer) m.transparentVertices += (v.col & IM_COL32_A_MASK) == 0;
    return m;
}

class CompactFillTest : public ::testing::Test {
protected:
    CompactFillTest() {
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;  // no settings file left behind
        // ImGui's NewFrame needs a display size and a built font atlas, so both come before it. No
        // window or graphics device is involved.
        ImGui::GetIO().DisplaySize = {540, 960};
        ImGui::GetIO().Fonts->Build();
        ImGui::NewFrame();
    }
    ~CompactFillTest() override {
        // Closes the frame the constructor opened, while its context still exists.
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    // The shape drawn into a fresh list under the flat texture, as the painter draws it.
    ImDrawList& Draw(const std::function<void(ImDrawList&)>& paint) {
        // The lists are held by pointer, so a reference returned earlier stays valid when the
        // vector grows.
        list_.emplace_back(std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData()));
        ImDrawList& list = *list_.back();
        // The reset gives the list its first draw command, which the clip rectangle and texture
        // pushed next are written to.
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        list.PushTextureID(engine::UiDrawRenderer::FlatTexture(false));
        paint(list);
        return list;
    }

    engine::CompactFill fill;
    std::vector<std::unique_ptr<ImDrawList>> list_;
};

TEST_F(CompactFillTest, ShapesCoverWhatImGuisFillCoversWithTheSameFringeAndNoSlivers) {
    struct Case {
        const char* name;
        ImVec2 min, max;
        float rounding;  // below 0: an ellipse in the box
        double shorter;  // at most this share of the length of ImGui's edges (a tiny rounding adds pieces)
    };
    // The pill is 105 high with a rounding of 52.5, so its ends are full half circles. A limit
    // above 1 lets the edges grow somewhat longer than ImGui's.
    const Case cases[] = {
        {"card", {55.3f, 492.6f}, {485.1f, 657.4f}, 28.0f, 0.7},
        {"pill", {110, 700}, {430, 805}, 52.5f, 0.7},
        {"barely rounded", {10, 10}, {200, 60}, 1.0f, 1.25},
        {"bubble", {15, 65}, {145, 195}, -1.0f, 1.25},
    };
    for (const Case& c : cases) {
        const ImU32 color = IM_COL32(255, 255, 255, 200);
        // Leaves a 48-point outline in the list's path and returns its centre. Both fills start
        // from this same outline, so a difference can come from the fill alone.
        const auto ellipse = [&](ImDrawList& dl) {
            const ImVec2 centre = {(c.min.x + c.max.x) / 2, (c.min.y + c.max.y) / 2};
            for (int i = 0; i < 48; ++i) {
                const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 48.0f;
                dl.PathLineTo({centre.x + (c.max.x - c.min.x) / 2 * std::cos(a),
                               centre.y + (c.max.y - c.min.y) / 2 * std::sin(a)});
            }
            return centre;
        };
        const Measure imgui = MeasureOf(Draw([&](ImDrawList& dl) {
            if (c.rounding < 0) {
                ellipse(dl);
                dl.PathFillConvex(color);
            } else {
                dl.AddRectFilled(c.min, c.max, color, c.rounding);
            }
        }));
        const Measure ours = MeasureOf(Draw([&](ImDrawList& dl) {
            if (c.rounding < 0) {
                // The argument is worked out before the call, so the path is already in the list
                // when AroundCentre starts.
                fill.AroundCentre(&dl, ellipse(dl), color);
            } else {
                fill.RoundedBox(&dl, c.min, c.max, color, c.rounding);
            }
        }));
        // The areas may differ by one part in ten thousand, which leaves room for float rounding
        // but not for a missing piece.
        EXPECT_NEAR(ours.area, imgui.area, imgui.area * 1e-4) << c.name;
        EXPECT_EQ(ours.transparentVertices, imgui.transparentVertices) << c.name;
        EXPECT_LT(ours.edges, c.shorter * imgui.edges) << c.name;
    }
}

TEST_F(CompactFillTest, AnOpaqueBoxDrawsItsInsideUnblendedAndItsFringeBlended) {
    ImDrawList& dl = Draw([&](ImDrawList& list) {
        fill.RoundedBox(&list, {20, 20}, {220, 120}, IM_COL32(10, 200, 80, 255), 16.0f);
    });
    std::vector<ImTextureID> textures;
    for (const ImDrawCmd& cmd : dl.CmdBuffer) {
        // Commands without elements draw nothing and are left out, so the list holds the textures
        // in the order they are really used.
        if (cmd.ElemCount > 0) textures.push_back(cmd.TextureId);
    }
    // The inside comes first with the unblended texture, the fringe second with the blended one.
    // This needs a colour of alpha 255, as passed above.
    EXPECT_EQ(textures, (std::vector<ImTextureID>{engine::UiDrawRenderer::FlatTexture(true),
                                                  engine::UiDrawRenderer::FlatTexture(false)}));
}

TEST_F(CompactFillTest, AWarmFillAllocatesNothing) {
    ImDrawList& dl = Draw([](ImDrawList&) {});
    const auto frame = [&] {
        // The reset empties the list but keeps its memory, so the second frame can refill the same
        // buffers.
        dl._ResetForNewFrame();
        dl.PushClipRectFullScreen();
        dl.PushTextureID(engine::UiDrawRenderer::FlatTexture(false));
        for (int i = 0; i < 10; ++i)
            fill.RoundedBox(&dl, {10, 10.0f + 30 * i}, {300, 35.0f + 30 * i}, 0xFFFFFFFF, 8);
    };
    // Lets the list and the fill grow to the size that ten boxes need. The counter starts after
    // that and must stay at 0.
    frame();
    stackfall_test::AllocationCounter counter;
    frame();
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
