#pragma once

namespace engine {

// Textures of interface pictures and glyphs: smoothly filtered, clamped at the edges, no mipmaps (they are
// drawn near their own size).
class GlTexture {
public:
    // The new texture's name; pixels are tightly packed rows of the given GL format.
    static unsigned Create(int internalFormat, int width, int height, unsigned format, const void* pixels);
};

}  // namespace engine
