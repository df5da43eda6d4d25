#pragma once

#include <map>
#include <string>

namespace engine {

// Picture files for sprites, loaded on first use and kept as GL textures. Paths are relative to the
// content folder; a file that cannot be read is reported once and drawn as a flat shape.
class TextureCache {
public:
    explicit TextureCache(std::string contentRoot) : contentRoot_(std::move(contentRoot)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // 0 when the file cannot be used.
    unsigned Get(const std::string& path);

private:
    std::string contentRoot_;
    std::map<std::string, unsigned> textures_;
};

}  // namespace engine
