/*
 * Turns quads into triangles in a CPU list and uploads that list for a single draw. Add may be
 * called many times before Draw, and Draw does not empty the list, so the caller clears it before
 * the next batch. The GL objects are made by the first Draw that has something to show, which
 * needs the context current, as does the destructor.
 */
#include "engine/platform/sdl/QuadBatch.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

namespace engine {

QuadBatch::~QuadBatch() {
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
    }
}

void QuadBatch::Add(const Vector3 (&p)[4], const Color (&c)[4], float softness) {
    static constexpr float U[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr float V[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    static constexpr int ORDER[6] = {0, 1, 2, 0, 2, 3};
    // The two triangles share the diagonal from corner 0 to corner 2, so a quad becomes six
    // vertices and needs no index buffer.
    for (int i : ORDER) {
        vertices_.push_back({p[i].x, p[i].y, p[i].z, c[i].r, c[i].g, c[i].b, c[i].a, U[i], V[i], softness});
    }
}

void QuadBatch::Add(const Vector3 (&corners)[4], const Color& color, float softness) {
    const Color colors[4] = {color, color, color, color};
    Add(corners, colors, softness);
}

void QuadBatch::Draw() {
    if (vertices_.empty()) return;
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        // The vertex array remembers these pointers and their buffer, so later draws only bind it.
        // Locations 0 to 3 have to match the inputs of the quad vertex shader.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, softness)));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // Reserves twice the need: at 40 bytes a vertex, a first quad takes 240 bytes and reserves
    // 480. New storage drops the old content, which the full upload below replaces.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
}

}  // namespace engine
