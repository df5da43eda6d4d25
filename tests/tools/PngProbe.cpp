// Reads a PNG for the window smoke test:
//   png_probe FILE          prints "WIDTH HEIGHT DISTINCT" (DISTINCT: how many different colours)
//   png_probe FILE X Y      prints "R G B" of the pixel at X, Y (from the top left)
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: png_probe FILE [X Y]\n");
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "png_probe: %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int status = 0;
    if (argc == 2) {
        std::set<long> colours;
        for (long i = 0; i < static_cast<long>(width) * height; ++i) {
            colours.insert((pixels[3 * i] << 16) | (pixels[3 * i + 1] << 8) | pixels[3 * i + 2]);
        }
        std::printf("%d %d %zu\n", width, height, colours.size());
    } else {
        const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
        if (x < 0 || y < 0 || x >= width || y >= height) {
            std::fprintf(stderr, "png_probe: %d,%d is outside the %dx%d picture\n", x, y, width, height);
            status = 1;
        } else {
            const unsigned char* p = pixels + 3 * (static_cast<long>(y) * width + x);
            std::printf("%d %d %d\n", p[0], p[1], p[2]);
        }
    }
    stbi_image_free(pixels);
    return status;
}
