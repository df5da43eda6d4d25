/*
 * Checks how runs of text are broken into lines and measured, without drawing anything. The
 * fixture bakes the fonts into an ImGui atlas and picks a regular and a bold face; its tests lay
 * runs out and compare the results with widths measured by ImGui itself. The last test does
 * without the fixture, because it needs a load from paths that do not exist.
 */
#include "engine/platform/sdl/TextLayout.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/sdl/UiFonts.h"

namespace {

using engine::TextLayout;

// An ImGui context whose atlas holds the interface fonts (no window needed to lay text out).
class TextLayoutTest : public ::testing::Test {
protected:
    // The order matters: the atlas belongs to the context, and the fonts must be in it before
    // Build bakes them.
    TextLayoutTest() {
        ImGui::CreateContext();
        fonts.Load();
        ImGui::GetIO().Fonts->Build();
        regular = fonts.Pick(false, SIZE);
        bold = fonts.Pick(true, SIZE);
    }
    ~TextLayoutTest() override { ImGui::DestroyContext(); }

    float Width(const char* text, ImFont* font) const {
        // The huge maximum and the wrap width of 0 keep ImGui from cutting or wrapping, so this is
        // the width on one line at SIZE.
        return font->CalcTextSizeA(SIZE, 1e9f, 0.0f, text).x;
    }
    void Lay(std::vector<TextLayout::Run> runs, float maxWidth) { layout.Layout(runs, SIZE, 1.0f, maxWidth); }

    static constexpr float SIZE = 40.0f;
    engine::UiFonts fonts;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    TextLayout layout;
};

TEST_F(TextLayoutTest, TheDejaVuFacesAreBakedAndBoldIsWider) {
    ASSERT_TRUE(fonts.usesTrueType());
    EXPECT_NE(regular, bold);
    EXPECT_GE(regular->FontSize, SIZE);
    EXPECT_GT(Width("Stackfall", bold), Width("Stackfall", regular));
}

TEST_F(TextLayoutTest, WordsWrapAtTheBoxAndNewlinesBreak) {
    const float word = Width("alpha", regular);
    const float space = Width(" ", regular);
    // A box exactly as wide as two words and a space still holds both; a maxWidth of 0 means no
    // limit, and empty text still makes one line.
    struct Case {
        const char* text;
        float maxWidth;
        int lines;
        float firstLineWidth;
    } cases[] = {
        {"alpha alpha alpha", 0.0f, 1, 3 * word + 2 * space},          // no box: one line
        {"alpha alpha alpha", 2 * word + space, 2, 2 * word + space},  // the third word wraps
        {"alpha  alpha", 1.5f * word, 2, word},                        // trailing spaces do not count
        {"alpha\nalpha alpha", 10 * word, 2, word},
        {"alphaalphaalpha", word, 1, Width("alphaalphaalpha", regular)},  // too long for the box: on its own
        {"", 100.0f, 1, 0.0f},
    };
    for (const Case& c : cases) {
        Lay({{c.text, regular, 0}}, c.maxWidth);
        EXPECT_EQ(layout.lineCount(), c.lines) << c.text;
        EXPECT_NEAR(layout.lineWidth(0), c.firstLineWidth, 0.01f) << c.text;
    }
    // The empty line between the two breaks counts at full height: 3 * 40 = 120.
    Lay({{"alpha\n\nalpha", regular, 0}}, 0.0f);
    EXPECT_EQ(layout.lineCount(), 3);
    EXPECT_FLOAT_EQ(layout.height(), 3 * SIZE);
}

TEST_F(TextLayoutTest, RunsOfDifferentFacesShareLinesAndWrapTogether) {
    Lay({{"Tap ", regular, 0}, {"Play", bold, 0}, {" now", regular, 0}}, 0.0f);
    ASSERT_EQ(layout.lineCount(), 1);
    EXPECT_NEAR(layout.lineWidth(0), Width("Tap ", regular) + Width("Play", bold) + Width(" now", regular),
                0.01f);
    // The box ends exactly after "Play", so the last run has to wrap.
    Lay({{"Tap ", regular, 0}, {"Play", bold, 0}, {" now", regular, 0}},
        Width("Tap ", regular) + Width("Play", bold));
    EXPECT_EQ(layout.lineCount(), 2);
}

TEST(UiFontsTest, WithoutTheTrueTypeFilesTheBuiltInFontStandsIn) {
    ImGui::CreateContext();
    engine::LogCapture capture;
    // The missing files log a warning, which the capture must still see while the console is
    // quiet.
    engine::Log::SetConsoleEnabled(false);
    engine::UiFonts fonts;
    fonts.Load("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(fonts.usesTrueType());
    EXPECT_NE(fonts.Pick(false, 30.0f), nullptr);
    EXPECT_EQ(fonts.Pick(true, 30.0f), fonts.Pick(false, 30.0f));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "/nonexistent/Regular.ttf"));
    ImGui::DestroyContext();
}

}  // namespace
