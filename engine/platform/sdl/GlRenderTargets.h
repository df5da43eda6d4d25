#pragma once

#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

// The GPU side of render textures: a framebuffer with a colour texture and a depth buffer for each texture
// a camera draws into, made on first use, remade when the texture's size changes and freed once the
// texture no longer exists.
class GlRenderTargets {
public:
    GlRenderTargets() = default;
    ~GlRenderTargets();
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    // Binds the texture's framebuffer for drawing; false (and the screen bound) when GL refuses it.
    bool Bind(const std::shared_ptr<RenderTexture>& texture);
    // The colour texture of a texture bound before; 0 when it has none.
    unsigned ColorTexture(const RenderTexture& texture) const;
    // Frees what belonged to textures that no longer exist.
    void CollectGarbage();
    size_t size() const { return targets_.size(); }

private:
    struct Target {
        std::weak_ptr<RenderTexture> source;
        const RenderTexture* key = nullptr;
        unsigned framebuffer = 0;
        unsigned color = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
        bool complete = false;
    };

    Target& Find(const std::shared_ptr<RenderTexture>& texture);
    static void Allocate(Target& target, int width, int height);
    static void Release(Target& target);

    std::vector<Target> targets_;
};

}  // namespace engine
