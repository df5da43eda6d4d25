#include "engine/platform/sdl/PngWriter.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

bool PngWriter::Write(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height,
                      std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    const std::filesystem::path file(path);
    std::error_code ec;
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
        error = "folder " + file.parent_path().string() + " does not exist";
        return false;
    }
    // Written beside the target and renamed over it, so a failed write never leaves half a picture.
    const std::string partial = path + ".partial";
    errno = 0;
    if (!stbi_write_png(partial.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = errno != 0 ? std::strerror(errno) : "the file cannot be written";
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace engine
