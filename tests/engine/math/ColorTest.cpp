/*
 * Checks that colours survive the trip between hex text, float channels and bytes, and that
 * blending works channel by channel. Parsed text is compared as Color32, so the hex cases also
 * pass through the float-to-byte conversion. That conversion is tested on its own for rounding and
 * clamping.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(ColorTest, FromHexReadsSixOrEightDigits) {
    struct Case {
        std::string_view text;
        Color32 expected;
    };
    // The leading # is optional, letter case is ignored, and with six digits alpha becomes 255.
    const Case cases[] = {{"#FF8000", {255, 128, 0, 255}},
                          {"#ff800040", {255, 128, 0, 64}},
                          {"00Aa10", {0, 170, 16, 255}},
                          {"#00000000", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        Color out;
        ASSERT_TRUE(Color::FromHex(c.text, out)) << c.text;
        EXPECT_EQ(Color32(out), c.expected) << c.text;
    }
    Color exact;
    ASSERT_TRUE(Color::FromHex("#FFFFFF", exact));
    EXPECT_EQ(exact, Color::white());
}

TEST(ColorTest, FromHexRejectsMalformedTextAndLeavesTheOutputAlone) {
    // The cases cover wrong digit counts, a letter beyond F, a second # and spaces in place of
    // digits.
    for (std::string_view text :
         {"", "#", "#FF80", "#FF8000F", "#GG0000", "#FF8000FF00", "##FF8000", " FF8000", "#FF 000"}) {
        // Magenta is a marker: a parser that wrote channels before finding the error would change
        // it.
        Color out = Color::magenta();
        EXPECT_FALSE(Color::FromHex(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, Color::magenta());
    }
}

TEST(ColorTest, ByteConversionRoundsHalfToEvenAndClamps) {
    for (int v = 0; v <= 255; ++v) {
        const auto b = static_cast<uint8_t>(v);
        EXPECT_EQ(Color32(Color32(b, b, b, b).ToColor()), Color32(b, b, b, b));
    }
    // The first three channels scale to 127.5, 0.5 and 1.5, which go to the even neighbours 128, 0
    // and 2.
    EXPECT_EQ(Color32(Color(0.5f, 0.5f / 255.0f, 1.5f / 255.0f, 1.0f)), Color32(128, 0, 2, 255));
    // Infinity minus infinity is NaN, which must become 0.
    EXPECT_EQ(Color32(Color(-1.0f, 2.0f, Mathf::Infinity - Mathf::Infinity, 1.0f)), Color32(0, 255, 0, 255));
}

TEST(ColorTest, LerpClampsAndArithmeticWorksPerChannel) {
    const Color from(0.0f, 0.2f, 1.0f, 0.0f);
    const Color to(1.0f, 0.4f, 0.0f, 1.0f);
    EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(Color::LerpUnclamped(from, to, 2.0f), Color(2.0f, 0.6f, -1.0f, 2.0f));
    EXPECT_EQ(Color::red() * Color::gray(), Color(0.5f, 0.0f, 0.0f, 1.0f));
    // A scalar factor scales alpha too.
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 10, 100, 255}, 0.5f), Color32(128, 5, 50, 128));
}

}  // namespace
}  // namespace engine
