#include "engine/platform/sdl/PngWriter.h"

#include "engine/platform/PartialFile.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool PngWriter::Write(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height,
                      std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Written beside the target and renamed over it, so a failed write never leaves half a picture.
    PartialFile partial(path);
    if (!partial.FolderExists(error)) return false;
    errno = 0;
    if (!stbi_write_png(partial.path().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = errno != 0 ? std::strerror(errno) : "the file cannot be written";
        partial.Discard();
        return false;
    }
    return partial.PutInPlace(error);
}

}  // namespace engine
