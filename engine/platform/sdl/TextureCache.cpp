/*
 * Loads sprite pictures from disk into GL textures and hands out the same texture name on later
 * requests for the same path. The cache owns the textures, so both loading and destruction need
 * the GL context to be current.
 */
#include "engine/platform/sdl/TextureCache.h"

#include <GL/gl.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/sdl/GlTexture.h"

namespace engine {
namespace {

// Large enough for any interface picture; bigger files are refused rather than allocated.
constexpr int MAX_SIDE = 4096;

unsigned Load(const std::string& file) {
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so an oversized picture is turned away before its pixels take up
    // memory.
    if (!stbi_info(file.c_str(), &width, &height, &channels)) {
        Log::Error("Sprite image {0} cannot be read: {1}\n", file, stbi_failure_reason());
        return 0;
    }
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        Log::Error("Sprite image {0} is {1} x {2} pixels; the most is {3} a side\n", file, width, height,
                   MAX_SIDE);
        return 0;
    }
    // The final 4 forces four channels whatever the file holds, matching the GL_RGBA upload below.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Error("Sprite image {0} cannot be read: {1}\n", file, stbi_failure_reason());
        return 0;
    }
    const unsigned texture = GlTexture::Create(GL_RGBA8, width, height, GL_RGBA, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) glDeleteTextures(1, &texture);
    }
}

unsigned TextureCache::Get(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    const std::filesystem::path file = std::filesystem::path(contentRoot_) / path;
    const unsigned texture = Load(file.string());
    // Failures are stored as 0 too, so a bad file is neither read nor logged again on every frame.
    textures_.emplace(path, texture);
    return texture;
}

}  // namespace engine
