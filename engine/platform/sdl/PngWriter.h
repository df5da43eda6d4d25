#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes RGBA pictures (top row first) as PNG files.
class PngWriter {
public:
    // False with the reason in error.
    static bool Write(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height,
                      std::string& error);
};

}  // namespace engine
