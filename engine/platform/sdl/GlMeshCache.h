#pragma once

#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;

// Meshes uploaded to the GPU, one vertex array per mesh asset, made on first draw. Mesh assets carry no
// change counter, so a mesh is uploaded again when its vertex or triangle count changes; content builds its
// meshes once, which this serves.
class GlMeshCache {
public:
    struct Entry {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ebo = 0;
        int indexCount = 0;  // the mesh's own
        int drawCount = 0;   // indices drawn: those in range
        int vertexCount = 0;
        std::weak_ptr<const Mesh> source;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for an empty mesh.
    const Entry* Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees what belonged to meshes that no longer exist.
    void CollectGarbage();
    size_t size() const { return entries_.size(); }

private:
    static void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
