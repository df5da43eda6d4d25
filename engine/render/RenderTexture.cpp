/*
 * Keeps a texture's size within its limits and records its latest draw.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {
namespace {

int ClampSize(int size) {
    return std::clamp(size, 1, RenderTexture::MAX_SIZE);
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, std::string name)
    : name_(std::move(name)), width_(ClampSize(width)), height_(ClampSize(height)) {}

void RenderTexture::SetSize(int width, int height) {
    width_ = ClampSize(width);
    height_ = ClampSize(height);
}

void RenderTexture::MarkDrawn(unsigned nativeTexture, uint64_t frame) {
    nativeTexture_ = nativeTexture;
    drawnFrame_ = frame;
    // Needed because drawnFrame_ starts at 0: without the flag an undrawn texture would pass for
    // drawn in frame 0.
    drawn_ = true;
}

}  // namespace engine
