#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A picture that cameras draw into instead of the screen, shown on a canvas by a RawImage. It is a shared
// asset (hold it in a std::shared_ptr, like meshes and materials): the camera that draws it and the images
// that show it all point at the same texture, and the window platform keeps its GPU copy for as long as it
// exists. Headless nothing draws into it: the object, its size and its cameras exist all the same, so a
// scene behaves the same with and without a window.
//
// What a texture shows is what its cameras drew in the current frame: while no active camera draws into
// it, the images showing it draw nothing, so a stopped preview never leaves its last picture behind.
class RenderTexture {
public:
    // Wider than any phone or desktop screen; a larger request is cut to this.
    static constexpr int MAX_SIZE = 4096;

    // Sizes below 1 become 1, sizes above MAX_SIZE become MAX_SIZE.
    RenderTexture(int width, int height, std::string name = {});

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    // The platform reallocates its copy on the next draw; the old picture is lost.
    void SetSize(int width, int height);

    // The platform's side: the GPU texture name (0 while no window has drawn the texture) and the frame
    // in which a camera last drew into it.
    unsigned nativeTexture() const { return nativeTexture_; }
    bool WasDrawnInFrame(uint64_t frame) const { return drawn_ && drawnFrame_ == frame; }
    void MarkDrawn(unsigned nativeTexture, uint64_t frame);

private:
    std::string name_;
    int width_ = 1;
    int height_ = 1;
    unsigned nativeTexture_ = 0;
    uint64_t drawnFrame_ = 0;
    bool drawn_ = false;
};

}  // namespace engine
