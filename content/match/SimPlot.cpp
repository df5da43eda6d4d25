/*
 * Turns a report into an RGBA picture and, from that, a PNG file. Draw first finds the longest
 * time to show, which fixes the mapping from seconds to rows, then paints in layers on one canvas:
 * grid and time labels, each level's reference line and dots, and the axes and captions last, so
 * later paint covers earlier. Shapes and text alike end up as clipped rectangle fills. Write
 * encodes the picture in memory and hands the bytes over for the file only once encoding has
 * succeeded.
 */
#include "content/match/SimPlot.h"

#include "content/match/SimFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Stackfall {
namespace {

constexpr int LEFT = 64;
constexpr int RIGHT = 16;
constexpr int TOP = 32;
constexpr int BOTTOM = 48;
constexpr float TICK_SECONDS[] = {10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f};
constexpr int MAX_TICKS = 8;

struct Rgb {
    unsigned char r, g, b;
};
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb GRID{225, 225, 225};
constexpr Rgb DOT{30, 90, 200};
constexpr Rgb CAPPED{230, 120, 0};
constexpr Rgb BASE{210, 30, 30};

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height) * 4, 255) {}

    // Paints the half-open box from x0, y0 up to but not including x1, y1, clipped to the canvas,
    // so callers may pass boxes that hang over an edge. A box with x1 <= x0 or y1 <= y0 paints
    // nothing.
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width_);
        y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                unsigned char* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = 255;
            }
        }
    }

    // The built-in stroke font, as the quads it makes.
    void Text(int x, int y, const std::string& text, Rgb c) {
        // Room for 600 quads: each has four corners of 16 bytes, taken here as four floats with x
        // and y first. That is why quad q starts at float q * 16 and its x values sit at 0, 4, 8
        // and 12. The buffer is static, so two threads must not draw text at once.
        static float buffer[4 * 4 * 600];
        std::string copy = text;
        const int quads = stb_easy_font_print(static_cast<float>(x), static_cast<float>(y), copy.data(), nullptr,
                                              buffer, sizeof buffer);
        for (int q = 0; q < quads; ++q) {
            const float* v = &buffer[q * 16];
            const int x0 = static_cast<int>(std::min({v[0], v[4], v[8], v[12]}));
            const int y0 = static_cast<int>(std::min({v[1], v[5], v[9], v[13]}));
            const int x1 = static_cast<int>(std::max({v[0], v[4], v[8], v[12]}));
            const int y1 = static_cast<int>(std::max({v[1], v[5], v[9], v[13]}));
            Fill(x0, y0, x1, y1, c);
        }
    }

    static int TextWidth(const std::string& text) {
        std::string copy = text;
        return stb_easy_font_width(copy.data());
    }

    std::vector<unsigned char> Take() { return std::move(pixels_); }

private:
    int width_;
    int height_;
    std::vector<unsigned char> pixels_;
};

// At least 10, so the division in yOf never meets zero, with headroom of 10% over reference times
// and 5% over finish times.
float TopOfScale(const SimReport& report) {
    float top = 10.0f;
    for (const SimLevelResult& level : report.levels) {
        top = std::max(top, level.baseCompletionTime * 1.1f);
        for (const SimMatchRecord& match : level.matches) top = std::max(top, match.finishTime * 1.05f);
    }
    return top;
}

// Picks the smallest listed step that gives at most MAX_TICKS intervals. For a top of 240, steps
// 10 and 20 give 24 and 12 intervals, so 50 is taken with 4.8. Past 8000 the step is a whole
// multiple of 1000: 9000 / 8 / 1000 is 1.125, which rounds up to a step of 2000.
float TickStep(float top) {
    for (float step : TICK_SECONDS) {
        if (top / step <= MAX_TICKS) return step;
    }
    return std::ceil(top / MAX_TICKS / 1000.0f) * 1000.0f;
}

}  // namespace

std::vector<unsigned char> SimPlot::Draw(const SimReport& report, int& outWidth, int& outHeight) {
    // An empty report still gets one blank column, so the axes have a width.
    const int columns = std::max(1, static_cast<int>(report.levels.size()));
    const int width = LEFT + RIGHT + columns * COLUMN_WIDTH;
    outWidth = width;
    outHeight = HEIGHT;
    Canvas canvas(width, HEIGHT);
    const int plotBottom = HEIGHT - BOTTOM;
    const int plotHeight = plotBottom - TOP;
    const float top = TopOfScale(report);
    auto yOf = [&](float seconds) {
        // Rows count downwards, so longer times lie higher: with 340 rows of plot, 0 lands on row
        // 372 and top on row 32.
        return plotBottom - static_cast<int>(std::lround(seconds / top * static_cast<float>(plotHeight)));
    };
    const float step = TickStep(top);
    for (float s = 0.0f; s <= top; s += step) {
        const int y = yOf(s);
        canvas.Fill(LEFT, y, width - RIGHT, y + 1, GRID);
        const std::string label = std::to_string(static_cast<int>(s));
        canvas.Text(LEFT - 6 - Canvas::TextWidth(label), y - 3, label, BLACK);
    }
    for (int c = 0; c < static_cast<int>(report.levels.size()); ++c) {
        const SimLevelResult& level = report.levels[static_cast<size_t>(c)];
        const int x0 = LEFT + c * COLUMN_WIDTH;
        const int centre = x0 + COLUMN_WIDTH / 2;
        if (level.baseCompletionTime > 0.0f) {
            const int y = yOf(level.baseCompletionTime);
            canvas.Fill(x0 + 4, y - 1, x0 + COLUMN_WIDTH - 4, y + 1, BASE);
        }
        // Dots spread across the column by match number, so equal times stay apart.
        const int spread = COLUMN_WIDTH - 16;
        for (const SimMatchRecord& match : level.matches) {
            // 7 and 33 share no factor, so 33 consecutive match numbers take 33 different offsets:
            // match 4 gets 28, match 5 wraps round to 2.
            const int x = centre - spread / 2 + (match.matchIndex * 7) % (spread + 1);
            const int y = yOf(match.finishTime);
            canvas.Fill(x - 2, y - 2, x + 2, y + 2, match.capped ? CAPPED : DOT);
        }
        const std::string label = std::to_string(level.levelNumber);
        canvas.Text(centre - Canvas::TextWidth(label) / 2, plotBottom + 6, label, BLACK);
    }
    canvas.Fill(LEFT, TOP, LEFT + 1, plotBottom + 1, BLACK);
    canvas.Fill(LEFT, plotBottom, width - RIGHT, plotBottom + 1, BLACK);
    canvas.Text(LEFT + (width - LEFT - RIGHT) / 2 - Canvas::TextWidth("level") / 2, plotBottom + 24, "level", BLACK);
    canvas.Text(8, 10, "finish time (s); red: reference time; orange: capped", BLACK);
    return canvas.Take();
}

bool SimPlot::Write(const SimReport& report, const std::string& path, std::string& error) {
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> rgba = Draw(report, width, height);
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "the picture cannot be encoded";
        return false;
    }
    return SimFiles::Write(path, png, error);
}

}  // namespace Stackfall
