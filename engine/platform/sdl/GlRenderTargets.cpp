/*
 * Keeps one list entry per render texture, with the GL names made for it and the size they were
 * made at. Bind looks the entry up through Find, calls Allocate when the size differs and leaves
 * the framebuffer bound; ColorTexture then hands out the picture for sampling. An entry has no
 * destructor of its own, so Release has to run before it leaves the list. That needs the GL
 * context current, in the destructor as well.
 */
#include "engine/platform/sdl/GlRenderTargets.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/sdl/GlTexture.h"
#include "engine/render/RenderTexture.h"

namespace engine {

GlRenderTargets::~GlRenderTargets() {
    for (Target& target : targets_) Release(target);
}

bool GlRenderTargets::Bind(const std::shared_ptr<RenderTexture>& texture) {
    Target& target = Find(texture);
    // A new entry starts at 0 by 0, so its first Bind comes through here too. Allocate records the
    // size even when the framebuffer turns out incomplete, so a refused texture is logged once per
    // size and not on every frame.
    if (target.width != texture->width() || target.height != texture->height()) {
        Release(target);
        Allocate(target, texture->width(), texture->height());
        if (!target.complete) {
            Log::Error("Render texture [{0}] of {1}x{2} cannot be drawn into\n", texture->name(),
                       texture->width(), texture->height());
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.complete ? target.framebuffer : 0);
    return target.complete;
}

unsigned GlRenderTargets::ColorTexture(const RenderTexture& texture) const {
    for (const Target& target : targets_) {
        if (target.key == &texture && target.complete) return target.color;
    }
    return 0;
}

void GlRenderTargets::CollectGarbage() {
    for (Target& target : targets_) {
        if (target.source.expired()) Release(target);
    }
    std::erase_if(targets_, [](const Target& t) { return t.source.expired(); });
}

// The reference points into targets_, so it holds only until the list next grows or shrinks.
GlRenderTargets::Target& GlRenderTargets::Find(const std::shared_ptr<RenderTexture>& texture) {
    for (Target& target : targets_) {
        // A freed texture's address may come back for a new one; the weak pointer tells them apart.
        if (target.key == texture.get() && target.source.lock() == texture) return target;
    }
    for (Target& target : targets_) {
        if (target.key == texture.get()) Release(target);
    }
    std::erase_if(targets_, [&](const Target& t) { return t.key == texture.get(); });
    Target& added = targets_.emplace_back();
    added.source = texture;
    added.key = texture.get();
    return added;
}

void GlRenderTargets::Allocate(Target& target, int width, int height) {
    target.width = width;
    target.height = height;
    target.color = GlTexture::Create(GL_RGBA8, width, height, GL_RGBA, nullptr);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    // Asked while the framebuffer is still bound, because the check applies to the binding and not
    // to a name.
    target.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderTargets::Release(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    if (target.color) glDeleteTextures(1, &target.color);
    // Zeroed names make a second Release do nothing, and the zero size makes a later Bind allocate
    // afresh.
    target.framebuffer = target.depth = target.color = 0;
    target.width = target.height = 0;
    target.complete = false;
}

}  // namespace engine
