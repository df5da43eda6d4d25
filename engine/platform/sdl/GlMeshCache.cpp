/*
 * Keeps GPU copies of meshes, looked up by the mesh's address. Get uploads on first use and again
 * when an entry no longer matches, CollectGarbage drops entries whose mesh is gone, and the
 * destructor frees the rest. Uploading and freeing call GL, so the context must be current for
 * them, destruction included.
 */
#include "engine/platform/sdl/GlMeshCache.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr int FLOATS_PER_VERTEX = 10;  // position, normal, colour

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) Release(entry);
}

const GlMeshCache::Entry* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->vertexCount() == 0 || mesh->triangleCount() == 0) return nullptr;
    // Creates a blank entry for an unknown mesh; its empty source fails the test below, which
    // triggers the first upload.
    Entry& entry = entries_[mesh.get()];
    // The weak pointer also catches a new mesh allocated at a dead one's address: the old source
    // locks to null, so the buffers are filled again.
    const bool stale = entry.source.lock() != mesh || entry.vertexCount != mesh->vertexCount() ||
                       entry.indexCount != mesh->triangleCount() * 3;
    if (stale) {
        entry.source = mesh;
        Upload(*mesh, entry);
    }
    return &entry;
}

void GlMeshCache::CollectGarbage() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            // Entry does not free its GL objects itself, so they are released before it is erased.
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Upload(const Mesh& source, Entry& entry) {
    const Mesh* mesh = &source;
    Mesh withNormals;
    // The source is const, so missing normals are computed on a copy.
    if (source.normals.size() != source.vertices.size()) {
        withNormals = source;
        withNormals.RecalculateNormals();
        mesh = &withNormals;
    }
    const size_t count = mesh->vertices.size();
    // Colours count only when there is one per vertex; otherwise the whole mesh is white.
    const bool hasColors = mesh->colors.size() == count;
    std::vector<float> data;
    data.reserve(count * FLOATS_PER_VERTEX);
    for (size_t i = 0; i < count; ++i) {
        const Vector3& p = mesh->vertices[i];
        const Vector3& n = mesh->normals[i];
        const Color c = hasColors ? mesh->colors[i] : Color::white();
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    // Indices out of range would read past the buffer on the GPU: such triangles are dropped.
    std::vector<unsigned> indices;
    indices.reserve(mesh->triangles.size());
    // One or two leftover indices at the end are ignored: 8 indices make two triangles.
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        const int a = mesh->triangles[t], b = mesh->triangles[t + 1], c = mesh->triangles[t + 2];
        const int n = static_cast<int>(count);
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        indices.insert(indices.end(),
                       {static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c)});
    }

    // A repeated upload keeps the same names and only replaces the buffers' contents.
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ebo);
    }
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first and unbound before the
    // element buffer binding changes.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    // Ten floats make 40 bytes per vertex, with the normal at byte 12 and the colour at byte 24.
    const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    entry.vertexCount = source.vertexCount();
    // The staleness test compares against the mesh's own count; the drawn count may be smaller.
    entry.indexCount = source.triangleCount() * 3;
    entry.drawCount = static_cast<int>(indices.size());
}

void GlMeshCache::Release(Entry& entry) {
    if (!entry.vao) return;
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vbo);
    glDeleteBuffers(1, &entry.ebo);
    // Zeroed names make a second release do nothing and a later upload create new objects.
    entry.vao = entry.vbo = entry.ebo = 0;
}

}  // namespace engine
