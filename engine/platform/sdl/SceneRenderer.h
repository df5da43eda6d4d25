#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/platform/sdl/GlMeshCache.h"
#include "engine/platform/sdl/GlRenderTargets.h"
#include "engine/platform/sdl/GlShader.h"
#include "engine/platform/sdl/QuadBatch.h"

namespace engine {

class BlobShadow;
class Camera;
class GameObject;
class Material;
class Mesh;
class ParticleSystemRenderer;
class Renderer;
class RenderTexture;
class SpriteRenderer;
class TrailRenderer;

// Draws the world for every enabled camera in depth order, each camera only the objects on the layers of
// its culling mask: first the cameras that draw into textures (so the canvases can show this frame's
// pictures), then those of the screen. Per camera: opaque meshes near to far, lit by the first
// directional light with ambient light and fog, then blob shadows, transparent meshes far to near, trails,
// particles and world sprites as quads. The engine's view space (left-handed, looking down +Z) maps straight
// onto GL's clip space through the cameras' own matrices, so front faces wind clockwise on screen.
class SceneRenderer {
public:
    struct Counters {
        int drawCalls = 0;
        int triangles = 0;
        int culled = 0;
    };

    // False when the shaders do not build (the log says why).
    bool Initialise();
    void Render(int surfaceWidth, int surfaceHeight);
    const Counters& lastFrame() const { return counters_; }

private:
    struct MeshItem {
        Ref<Renderer> renderer;
        std::shared_ptr<const Mesh> mesh;
    };
    struct QueuedDraw {
        const MeshItem* item;
        const Material* material;
        float distance;
    };
    struct Frustum {
        Vector4 planes[6];
        bool Contains(const class Bounds& bounds) const;
    };

    void Collect();
    void RenderTextureCameras();
    // Into the bound target; the first camera of a target clears its colour, to this alpha.
    void RenderCamera(Camera& camera, bool first, float clearAlpha);
    void SetSceneUniforms(const Camera& camera, const Matrix4x4& viewProjection);
    void NotifyWillRender(GameObject* gameObject);
    void DrawMesh(const MeshItem& item, const Material* material);
    void BatchShadows(const Camera& camera);
    void BatchTrails(const Camera& camera);
    void BatchParticles(const Camera& camera);
    void BatchSprites(const Camera& camera);
    static Frustum MakeFrustum(const Matrix4x4& viewProjection);

    GlShader meshShader_;
    GlShader quadShader_;
    struct MeshUniforms {
        int viewProjection, model, normalMatrix, color, lightDirection, lightColor, ambient, cameraPosition,
            fogMode, fogColor, fog;
    } mu_{};
    struct QuadUniforms {
        int viewProjection, cameraPosition, fogMode, fogColor, fog;
    } qu_{};
    GlMeshCache meshes_;
    GlRenderTargets targets_;
    QuadBatch quads_;
    Counters counters_;
    int framesSinceCleanup_ = 0;

    std::vector<GameObject*> objects_;
    std::vector<MeshItem> meshItems_;
    std::vector<Ref<BlobShadow>> shadows_;
    std::vector<Ref<TrailRenderer>> trails_;
    std::vector<Ref<ParticleSystemRenderer>> particles_;
    std::vector<Ref<SpriteRenderer>> sprites_;
    std::vector<Camera*> cameras_;
    std::vector<const RenderTexture*> drawnTargets_;
    std::vector<QueuedDraw> opaque_;
    std::vector<QueuedDraw> transparent_;
    std::vector<Vector3> trailPoints_;
    std::vector<float> trailAges_;
};

}  // namespace engine
