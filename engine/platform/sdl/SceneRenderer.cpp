/*
 * Draws the world for every active camera, first those that draw into textures and then those on
 * the screen. Render sorts the cameras and has Collect gather the drawable components once;
 * RenderCamera then culls, queues and draws them for one camera. Within a camera the order is
 * opaque meshes, shadows, see-through meshes, then trails, particles and sprites, and the GL state
 * set for one step carries into the next. Initialise must have succeeded before Render, with the
 * same GL context current.
 */
#include "engine/platform/sdl/SceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// Counted in calls of Render: about five seconds at 60 frames a second.
constexpr int CLEANUP_INTERVAL_FRAMES = 300;
// A material whose alpha is below this is blended and sorted; the rest take the cheaper opaque
// path.
constexpr float OPAQUE_ALPHA = 0.999f;
// Softness is the share of the radius that fades: 1 fades all the way from the centre, 0.6 starts
// at 0.4 of the radius, and 0.04 leaves a nearly hard edge.
constexpr float SHADOW_SOFTNESS = 1.0f;
constexpr float PARTICLE_SOFTNESS = 0.6f;
constexpr float CIRCLE_SPRITE_SOFTNESS = 0.04f;

// Here f is the share of the surface's own colour that is left. Linear fog from 10 to 50 gives (50
// - 20) / 40 = 0.75 at distance 20; exponential fog of density 0.02 gives exp(-1), about 0.37, at
// distance 50. The max keeps equal start and end from dividing by zero.
const char* const FOG_GLSL = R"(
uniform vec3 uCameraPosition;
uniform int uFogMode;  // 0 none, 1 linear, 2 exponential
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, density
vec3 ApplyFog(vec3 color, vec3 world) {
    float d = distance(world, uCameraPosition);
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFog.y - d) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFog.z * d);
    return mix(uFogColor, color, f);
}
)";

// The version line has to open the finished source, so Initialise joins the head, the fog function
// and the main part in that order.
const char* const MESH_VS_HEAD = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
)";

// Lit and fogged per vertex: the shapes are flat-coloured, and a software rasteriser spends its time per
// fragment, so the fragment stage only passes the colour on.
const char* const MESH_VS_MAIN = R"(
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec4 base = uColor * aColor;
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    vColor = vec4(ApplyFog(lit, world.xyz), base.a);
    gl_Position = uViewProjection * world;
}
)";

const char* const MESH_FS = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The corners arrive in world space already, so there is no model matrix. The four locations are
// the ones QuadBatch::Draw sets up.
const char* const QUAD_VS = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aSoftness;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
out float vSoftness;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    vUv = aUv;
    vSoftness = aSoftness;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const QUAD_FS_HEAD = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
in float vSoftness;
out vec4 fragColor;
)";

// The coordinates are remapped so r is 0 at the quad's centre, 1 at the middle of an edge and
// about 1.41 at a corner, which cuts a soft quad to a disc. With softness 0.6 the fade runs from r
// 0.4 to 1, so at r 0.7 half the alpha is left. The discard drops fragments too faint to matter,
// such as those corners.
const char* const QUAD_FS_MAIN = R"(
void main() {
    float alpha = vColor.a;
    if (vSoftness > 0.0) {
        float r = length(vUv * 2.0 - 1.0);
        alpha *= 1.0 - smoothstep(1.0 - vSoftness, 1.0, r);
    }
    if (alpha <= 0.002) discard;
    fragColor = vec4(ApplyFog(vColor.rgb, vWorld), alpha);
}
)";

// The upper 3x3 of the inverse transpose, so normals stay perpendicular under non-uniform scale.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 n = model.inverse().transpose();
    for (int col = 0; col < 3; ++col) {
        // Stored column by column, as glUniformMatrix3fv expects when told not to transpose: row 2
        // of column 1 lands in out[5].
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = n(row, col);
    }
}

// A component that is not a Behaviour counts as not enabled and is passed over by Collect.
bool IsEnabled(const Component* component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return behaviour && behaviour->enabled();
}

// White leaves whatever it is multiplied with unchanged. A mesh without a material therefore shows
// its own vertex colours and, with alpha 1, is queued as opaque.
Color MaterialColor(const Material* material) {
    return material && material->HasProperty(Material::COLOR_PROPERTY) ? material->color() : Color::white();
}

}  // namespace

bool SceneRenderer::Initialise() {
    const std::string meshVs = std::string(MESH_VS_HEAD) + FOG_GLSL + MESH_VS_MAIN;
    const std::string quadFs = std::string(QUAD_FS_HEAD) + FOG_GLSL + QUAD_FS_MAIN;
    if (!meshShader_.Build("mesh", meshVs.c_str(), MESH_FS)) return false;
    if (!quadShader_.Build("quad", QUAD_VS, quadFs.c_str())) return false;
    // The braces fill mu_ and qu_ by position, so the order of the names has to follow the order
    // of their fields.
    mu_ = {meshShader_.Uniform("uViewProjection"),
           meshShader_.Uniform("uModel"),
           meshShader_.Uniform("uNormalMatrix"),
           meshShader_.Uniform("uColor"),
           meshShader_.Uniform("uLightDirection"),
           meshShader_.Uniform("uLightColor"),
           meshShader_.Uniform("uAmbient"),
           meshShader_.Uniform("uCameraPosition"),
           meshShader_.Uniform("uFogMode"),
           meshShader_.Uniform("uFogColor"),
           meshShader_.Uniform("uFog")};
    qu_ = {quadShader_.Uniform("uViewProjection"), quadShader_.Uniform("uCameraPosition"),
           quadShader_.Uniform("uFogMode"), quadShader_.Uniform("uFogColor"), quadShader_.Uniform("uFog")};
    return true;
}

void SceneRenderer::Render(int surfaceWidth, int surfaceHeight) {
    counters_ = {};
    glDisable(GL_SCISSOR_TEST);
    cameras_.clear();
    for (Camera* camera : RenderWorld::Current().cameras()) {
        if (camera->isActiveAndEnabled()) cameras_.push_back(camera);
    }
    // A stable sort lets cameras of equal depth keep the order RenderWorld lists them in, so which
    // one draws on top does not flicker between frames.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Without cameras the lists keep their old entries, which nothing reads, since both passes
    // below loop over cameras_.
    if (!cameras_.empty()) Collect();
    // Textures first, so that the canvases, drawn after the world, show this frame's pictures.
    RenderTextureCameras();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, surfaceWidth, surfaceHeight);
    bool first = true;
    for (Camera* camera : cameras_) {
        // Skipped even when its texture could not be bound, so a texture camera's view never lands
        // on the screen.
        if (camera->targetTexture) continue;
        RenderCamera(*camera, first, 1.0f);
        first = false;
    }
    // Still true when no camera drew to the screen, so nothing has cleared it yet.
    if (first) {
        // Only the canvas draws, and it never reads depth.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // RenderCamera leaves the scissor on and the viewport at its own rectangle; whoever draws next
    // gets the whole surface back.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, surfaceWidth, surfaceHeight);
    // Runs after the drawing, so nothing freed here is needed by this frame's cameras.
    if (++framesSinceCleanup_ >= CLEANUP_INTERVAL_FRAMES) {
        framesSinceCleanup_ = 0;
        meshes_.CollectGarbage();
        targets_.CollectGarbage();
    }
}

// Draws the cameras that have a target texture, in the depth order Render has set. Bind chooses
// only the framebuffer; the viewport comes from RenderCamera.
void SceneRenderer::RenderTextureCameras() {
    const uint64_t frame = Time::frameCount();
    drawnTargets_.clear();
    for (Camera* camera : cameras_) {
        // A copy of the pointer, so the texture outlives this pass even if a notified behaviour
        // gives the camera another target.
        const std::shared_ptr<RenderTexture> texture = camera->targetTexture;
        if (!texture || !targets_.Bind(texture)) continue;
        // Per texture, as on the screen, the lowest camera clears and those above draw over it.
        const bool first = std::find(drawnTargets_.begin(), drawnTargets_.end(), texture.get()) ==
                           drawnTargets_.end();
        if (first) drawnTargets_.push_back(texture.get());
        // The background's own alpha is used here, so a texture can stay see-through where nothing
        // is drawn; the screen is cleared with 1.
        RenderCamera(*camera, first, camera->backgroundColor.a);
        texture->MarkDrawn(targets_.ColorTexture(*texture), frame);
    }
}

// Sorts the enabled components into one list per kind, once per frame for all cameras. Layers,
// culling and the full active state are left to the drawing steps, because they depend on the
// camera or may change through a notification in between.
void SceneRenderer::Collect() {
    objects_.clear();
    meshItems_.clear();
    shadows_.clear();
    trails_.clear();
    particles_.clear();
    sprites_.clear();
    GameObject::CollectAll(objects_, false);
    for (GameObject* go : objects_) {
        for (const auto& component : go->components()) {
            Component* c = component.get();
            if (!IsEnabled(c)) continue;
            if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(c)) {
                const auto* filter = go->GetComponent<MeshFilter>();
                // A renderer without a filter or mesh has nothing to draw and is left out. Plain
                // and skinned renderers both end up as the same kind of item and are drawn alike
                // from here on.
                if (filter && filter->sharedMesh) meshItems_.push_back({meshRenderer, filter->sharedMesh});
            } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(c)) {
                if (skinned->sharedMesh) meshItems_.push_back({skinned, skinned->sharedMesh});
            } else if (auto* shadow = dynamic_cast<BlobShadow*>(c)) {
                shadows_.push_back(shadow);
            } else if (auto* trail = dynamic_cast<TrailRenderer*>(c)) {
                trails_.push_back(trail);
            } else if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(c)) {
                particles_.push_back(particles);
            } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
                sprites_.push_back(sprite);
            }
        }
    }
}

// Draws the collected scene for one camera into the framebuffer bound by the caller. The first
// flag decides whether the colour is cleared, so it must be true for just the lowest camera of a
// target.
void SceneRenderer::RenderCamera(Camera& camera, bool first, float clearAlpha) {
    const Rect rect = camera.pixelRect();
    const int x = static_cast<int>(std::floor(rect.x));
    const int y = static_cast<int>(std::floor(rect.y));
    // At least one pixel, so a rectangle of zero width or height still gives a usable viewport.
    const int w = std::max(1, static_cast<int>(std::ceil(rect.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(rect.height)));
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor; without it a camera covering half the
    // screen would clear the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // The lowest camera clears the picture; cameras above it only clear depth and draw over it.
    const Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, clearAlpha);
    // glClear leaves depth alone while depth writes are off, so they are switched on first.
    glDepthMask(GL_TRUE);
    glClear(first ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);

    // Read from the right: world to camera first, then the projection. The shaders and the culling
    // planes share this product.
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Frustum frustum = MakeFrustum(viewProjection);
    const Vector3 eye = camera.transform()->position();
    SetSceneUniforms(camera, viewProjection);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes. A mesh with several materials is drawn whole once per material, and the
    // later copies land at exactly the depth of the first.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles that run clockwise as seen by the camera are the front ones; the others are
    // culled.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    opaque_.clear();
    transparent_.clear();
    for (const MeshItem& item : meshItems_) {
        Renderer* renderer = item.renderer.Get();
        if (!renderer || !renderer->isActiveAndEnabled()) continue;
        if (!camera.SeesLayer(renderer->gameObject()->layer())) continue;
        // The box is tested before the notification, so behaviours on objects out of view are not
        // called. An object seen by two cameras is notified for both.
        const Bounds bounds = renderer->bounds();
        if (!frustum.Contains(bounds)) {
            ++counters_.culled;
            continue;
        }
        NotifyWillRender(renderer->gameObject());
        renderer = item.renderer.Get();  // a notified behaviour may have removed it
        if (!renderer || !renderer->isActiveAndEnabled()) continue;
        const auto& materials = renderer->sharedMaterials();
        // At least one slot, so a renderer with no materials is still drawn, in white.
        const size_t slots = std::max<size_t>(materials.size(), 1);
        for (size_t slot = 0; slot < slots; ++slot) {
            const Material* material = slot < materials.size() ? materials[slot].get() : nullptr;
            // Measured to the centre of the bounds, so sorting is by whole object. The queue keeps
            // a pointer to item, so meshItems_ must not change until this camera is done.
            const float distance = Vector3::Distance(bounds.center, eye);
            (MaterialColor(material).a < OPAQUE_ALPHA ? transparent_ : opaque_)
                .push_back({&item, material, distance});
        }
    }
    // Near to far, so the depth test turns away hidden fragments before they are shaded.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const QueuedDraw& a, const QueuedDraw& b) { return a.distance < b.distance; });
    for (const QueuedDraw& draw : opaque_) {
        // Checked again, because a notification for a later object may have removed a renderer
        // that was already queued.
        if (draw.item->renderer.Get()) DrawMesh(*draw.item, draw.material);
    }

    glEnable(GL_BLEND);
    // Alpha adds up as coverage, so a see-through texture stays solid where anything was drawn.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the opaque depth but do not write their own,
    // so one cannot hide another behind it.
    glDepthMask(GL_FALSE);
    // Far to near, because blending needs what lies behind to be in the picture already.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const QueuedDraw& a, const QueuedDraw& b) { return a.distance > b.distance; });

    // Shadows lie on the floor, under everything see-through.
    quadShader_.Use();
    // Quads may show either side to the camera, and a flipped sprite reverses its winding, so
    // culling would drop some of them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadow slightly towards the camera, so a quad lying exactly on the
    // floor wins the depth test without shimmering. Switched off again below, or it would shift
    // the see-through meshes too.
    glPolygonOffset(-1.0f, -2.0f);
    quads_.Clear();
    BatchShadows(camera);
    counters_.drawCalls += quads_.empty() ? 0 : 1;
    quads_.Draw();
    glDisable(GL_POLYGON_OFFSET_FILL);

    // DrawMesh sets uniforms on whichever program is in use, so the mesh program has to return
    // after the shadows.
    meshShader_.Use();
    glEnable(GL_CULL_FACE);
    for (const QueuedDraw& draw : transparent_) {
        if (draw.item->renderer.Get()) DrawMesh(*draw.item, draw.material);
    }

    quadShader_.Use();
    glDisable(GL_CULL_FACE);
    // Draw has left the shadows in the batch; without this they would be drawn a second time. The
    // quads added next share one draw and blend in the order added: trails, particles, then
    // sprites.
    quads_.Clear();
    BatchTrails(camera);
    BatchParticles(camera);
    BatchSprites(camera);
    counters_.drawCalls += quads_.empty() ? 0 : 1;
    quads_.Draw();

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

// Sends the values that stay the same for a whole camera to both programs. Uniforms belong to a
// program and glUniform writes to the one in use, so camera and fog are set twice, each time after
// Use.
void SceneRenderer::SetSceneUniforms(const Camera& camera, const Matrix4x4& viewProjection) {
    const RenderSettings& settings = RenderWorld::Current().settings;
    Vector3 lightDirection = Vector3::down();
    // With no directional light the black colour removes the diffuse part, leaving the ambient
    // light alone, and the direction no longer matters.
    Color lightColor = Color::black();
    for (const Light* light : RenderWorld::Current().lights()) {
        if (light->type != Light::Type::Directional || !light->isActiveAndEnabled()) continue;
        lightDirection = light->transform()->forward();
        lightColor = light->color * light->intensity;
        // The shader has room for one light, so the first active directional one wins and the rest
        // are ignored.
        break;
    }
    const Vector3 eye = camera.transform()->position();
    // The numbers match the tests in ApplyFog: 0 none, 1 linear, 2 exponential.
    const int fogMode = !settings.fog ? 0 : settings.fogMode == RenderSettings::FogMode::Linear ? 1 : 2;

    meshShader_.Use();
    glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(mu_.lightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform3f(mu_.lightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(mu_.ambient, settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b);
    glUniform3f(mu_.cameraPosition, eye.x, eye.y, eye.z);
    glUniform1i(mu_.fogMode, fogMode);
    glUniform3f(mu_.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    glUniform3f(mu_.fog, settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity);

    quadShader_.Use();
    glUniformMatrix4fv(qu_.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(qu_.cameraPosition, eye.x, eye.y, eye.z);
    glUniform1i(qu_.fogMode, fogMode);
    glUniform3f(qu_.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    glUniform3f(qu_.fog, settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity);
    // The opaque meshes come next and do not select a program themselves, so the mesh program is
    // left in use.
    meshShader_.Use();
}

void SceneRenderer::NotifyWillRender(GameObject* gameObject) {
    const auto& components = gameObject->components();
    // Indexed, with the size read on each round, because a behaviour may add components while it
    // is called and that could invalidate iterators.
    for (size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        // A failing behaviour loses its notification, never the frame.
        try {
            behaviour->OnWillRenderObject();
        } catch (const std::exception& e) {
            Log::Error("{0}\n", e.what());
        }
    }
}

// Draws the whole mesh in one colour. The mesh program must be in use and the item's renderer must
// still exist; the callers check that just before.
void SceneRenderer::DrawMesh(const MeshItem& item, const Material* material) {
    const GlMeshCache::Entry* gpu = meshes_.Get(item.mesh);
    // A mesh with nothing on the GPU is skipped before the counters, so they count only real
    // draws.
    if (!gpu || gpu->drawCount == 0) return;
    const Matrix4x4 model = item.renderer.Get()->transform()->localToWorldMatrix();
    float normal[9];
    NormalMatrix(model, normal);
    const Color color = MaterialColor(material);
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, model.m);
    glUniformMatrix3fv(mu_.normalMatrix, 1, GL_FALSE, normal);
    glUniform4f(mu_.color, color.r, color.g, color.b, color.a);
    glBindVertexArray(gpu->vao);
    // The null pointer is an offset of 0 into the index buffer held by the vertex array. drawCount
    // counts indices, so 36 of them make 12 triangles.
    glDrawElements(GL_TRIANGLES, gpu->drawCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++counters_.drawCalls;
    counters_.triangles += gpu->drawCount / 3;
}

void SceneRenderer::BatchShadows(const Camera& camera) {
    for (const Ref<BlobShadow>& ref : shadows_) {
        const BlobShadow* shadow = ref.Get();
        if (!shadow || !shadow->isActiveAndEnabled() || shadow->radius <= 0.0f) continue;
        if (!camera.SeesLayer(shadow->gameObject()->layer())) continue;
        // The offset is added in world axes, so turning the object does not swing its shadow
        // around.
        const Vector3 c = shadow->transform()->position() + shadow->offset;
        const float r = shadow->radius;
        // A level square around the centre: radius 0.5 at x 2, z 3 spans x 1.5 to 2.5 and z 2.5 to
        // 3.5. Softness 1 makes the shader show it as a disc that fades from the centre.
        const Vector3 corners[4] = {{c.x - r, c.y, c.z - r},
                                    {c.x - r, c.y, c.z + r},
                                    {c.x + r, c.y, c.z + r},
                                    {c.x + r, c.y, c.z - r}};
        quads_.Add(corners, Color(0.0f, 0.0f, 0.0f, shadow->opacity), SHADOW_SOFTNESS);
    }
}

// Builds a ribbon per trail, one quad between each pair of neighbouring points. Width and colour
// are looked up by age, so they change smoothly along it.
void SceneRenderer::BatchTrails(const Camera& camera) {
    const Vector3 eye = camera.transform()->position();
    const float now = Time::time();
    // Members reused for every trail, so once they have grown no further memory is needed.
    std::vector<Vector3>& points = trailPoints_;
    std::vector<float>& ages = trailAges_;
    for (const Ref<TrailRenderer>& ref : trails_) {
        const TrailRenderer* trail = ref.Get();
        // A lifetime of zero or less is turned away here, because the ages below are divided by
        // it.
        if (!trail || !trail->isActiveAndEnabled() || trail->time <= 0.0f) continue;
        if (!camera.SeesLayer(trail->gameObject()->layer())) continue;
        points.clear();
        ages.clear();
        for (const TrailRenderer::Point& p : trail->points()) {
            points.push_back(p.position);
            // Age as a share of the lifetime: with a time of 2 seconds, a point dropped half a
            // second ago gets 0.25. The clamp keeps points past their time at 1.
            ages.push_back(std::clamp((now - p.birthTime) / trail->time, 0.0f, 1.0f));
        }
        // The ribbon reaches the object itself, not only its last dropped point.
        if (trail->emitting) {
            points.push_back(trail->transform()->position());
            ages.push_back(0.0f);
        }
        // Written as i + 1 < size so that an empty list ends at once; size - 1 would wrap around
        // to a huge number.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vector3 a = points[i], b = points[i + 1];
            const Vector3 along = b - a;
            // Two points in one place, as when the object stands still, give no direction to build
            // a side from.
            if (along.sqrMagnitude() < 1e-10f) continue;
            // At right angles to both the segment and the line from its middle to the eye, so the
            // ribbon turns its flat side to the camera.
            const Vector3 side = Vector3::Cross(along, eye - (a + b) * 0.5f).normalized();
            const Vector3 sa = side * (0.5f * trail->WidthAt(ages[i]));
            const Vector3 sb = side * (0.5f * trail->WidthAt(ages[i + 1]));
            // In order around the quad, with the two corners at a first, so the colours below pair
            // up as ca, ca, cb, cb.
            const Vector3 corners[4] = {a - sa, a + sa, b + sb, b - sb};
            const Color ca = trail->ColorAt(ages[i]), cb = trail->ColorAt(ages[i + 1]);
            const Color colors[4] = {ca, ca, cb, cb};
            quads_.Add(corners, colors, 0.0f);
        }
    }
}

void SceneRenderer::BatchParticles(const Camera& camera) {
    const Vector3 right = camera.transform()->right();
    const Vector3 up = camera.transform()->up();
    for (const Ref<ParticleSystemRenderer>& ref : particles_) {
        const ParticleSystemRenderer* renderer = ref.Get();
        if (!renderer || !renderer->isActiveAndEnabled()) continue;
        if (!camera.SeesLayer(renderer->gameObject()->layer())) continue;
        const auto* system = renderer->GetComponent<ParticleSystem>();
        if (!system) continue;
        const Color tint = MaterialColor(renderer->sharedMaterial().get());
        for (const ParticleSystem::Particle& p : system->particles()) {
            // The size is the full edge length: a particle of size 0.2 reaches 0.1 to each side.
            // Using the camera's own axes makes the quad face it.
            const Vector3 r = right * (0.5f * p.size), u = up * (0.5f * p.size);
            const Vector3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                        p.position + r - u};
            const Color c(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a);
            quads_.Add(corners, c, PARTICLE_SOFTNESS);
        }
    }
}

void SceneRenderer::BatchSprites(const Camera& camera) {
    for (const Ref<SpriteRenderer>& ref : sprites_) {
        const SpriteRenderer* renderer = ref.Get();
        if (!renderer || !renderer->isActiveAndEnabled() || !renderer->sprite) continue;
        if (!camera.SeesLayer(renderer->gameObject()->layer())) continue;
        const Vector2 half = renderer->worldSize() * 0.5f;
        const Transform* t = renderer->transform();
        // A flip swaps the corners left to right or top to bottom: a sprite 2 wide has half.x 1,
        // and with flipX its first corner lies at x 1 and not at -1.
        const float sx = renderer->flipX ? -half.x : half.x;
        const float sy = renderer->flipY ? -half.y : half.y;
        // Built in the object's own plane, so unlike particles a sprite turns with its transform
        // and can be seen edge-on.
        const Vector3 corners[4] = {t->TransformPoint({-sx, -sy, 0.0f}), t->TransformPoint({-sx, sy, 0.0f}),
                                    t->TransformPoint({sx, sy, 0.0f}), t->TransformPoint({sx, -sy, 0.0f})};
        const Color tint = renderer->sprite->tint * MaterialColor(renderer->sharedMaterial().get());
        const Color c(renderer->color.r * tint.r, renderer->color.g * tint.g, renderer->color.b * tint.b,
                      renderer->color.a * tint.a);
        const bool round = renderer->sprite->shape == Sprite::Shape::Circle;
        // The circle is cut out of the quad by the shader, so unequal width and height give an
        // ellipse.
        quads_.Add(corners, c, round ? CIRCLE_SPRITE_SOFTNESS : 0.0f);
    }
}

// A point is in view when its clip x, y and z lie between -w and w. The test x >= -w is the same
// as (r3 + r0) dot point >= 0, and x <= w gives r3 - r0; y and z follow alike. The planes are not
// normalised, since Contains uses only the sign.
SceneRenderer::Frustum SceneRenderer::MakeFrustum(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Frustum f;
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    return f;
}

bool SceneRenderer::Frustum::Contains(const Bounds& b) const {
    for (const Vector4& p : planes) {
        const float centre = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        // How far the box extends towards the plane's inner side. For the plane x >= -5, a box
        // centred at x -6 with extent 2 gives -1 + 2 = 1 and is kept; with extent 0.5 it gives
        // -0.5 and is culled.
        const float reach =
            std::abs(p.x) * b.extents.x + std::abs(p.y) * b.extents.y + std::abs(p.z) * b.extents.z;
        // Wholly behind one plane is enough to reject. A box near a corner of the view may pass
        // without being visible, which costs a draw but loses nothing from the picture.
        if (centre + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
