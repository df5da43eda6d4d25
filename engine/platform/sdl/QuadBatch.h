#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// Camera-facing and flat quads (blob shadows, trail segments, particles, world sprites) gathered on the CPU
// and drawn with one call. Each quad carries a softness: 0 is a flat quad, above 0 a disc whose edge fades
// over that fraction of its radius.
class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Clear() { vertices_.clear(); }
    bool empty() const { return vertices_.empty(); }
    // Corners in order around the quad; colours per corner.
    void Add(const Vector3 (&corners)[4], const Color (&colors)[4], float softness);
    void Add(const Vector3 (&corners)[4], const Color& color, float softness);
    // Draws with the quad program already in use.
    void Draw();

private:
    struct Vertex {
        float x, y, z;
        float r, g, b, a;
        float u, v;
        float softness;
    };

    std::vector<Vertex> vertices_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    size_t capacity_ = 0;
};

}  // namespace engine
