/*
 * Chooses the main camera and converts points between world, viewport and screen. The world and
 * viewport conversions work directly from the pose and the view's half extents, and the screen
 * ones add the step through pixelRect. That rectangle also supplies the aspect unless one is set,
 * so a change of target or screen size shows in the next call with nothing cached. Cameras are
 * found through the current RenderWorld, which they join on enable and leave on disable.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : RenderWorld::Current().cameras()) {
        if (!camera->isActiveAndEnabled()) continue;
        // A tagged camera wins even when an untagged one came earlier, so the fallback is only
        // returned after the whole list has been searched.
        if (camera->gameObject()->CompareTag(MAIN_CAMERA_TAG)) return camera;
        if (!first && !camera->targetTexture) first = camera;
    }
    return first;
}

bool Camera::SeesLayer(int layer) const {
    // The check also guards the shift, which is undefined for a negative count or one as large as
    // the mask's width.
    if (layer < 0 || layer >= LayerMask::LAYER_COUNT) return false;
    return (cullingMask >> layer) & 1u;
}

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Rect Camera::pixelRect() const {
    const int targetWidth = targetTexture ? targetTexture->width() : Screen::width();
    const int targetHeight = targetTexture ? targetTexture->height() : Screen::height();
    const float w = static_cast<float>(pixelWidth_ > 0 ? pixelWidth_ : targetWidth);
    const float h = static_cast<float>(pixelHeight_ > 0 ? pixelHeight_ : targetHeight);
    // A pixel size set by hand is the whole rectangle, so the normalised rect is ignored.
    // Otherwise rect scales the target: {0.5, 0, 0.5, 1} on 1000 by 2000 gives x = 500, width 500,
    // height 2000.
    if (pixelWidth_ > 0) return Rect(0.0f, 0.0f, w, h);
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = width > 0 ? width : 0;
    pixelHeight_ = height > 0 ? height : 0;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    const float h = orthographicSize;
    const float w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

// Perspective extents grow with distance, so callers multiply them by depth; orthographic ones are
// used as they are.
Vector2 Camera::HalfExtentsPerDepth() const {
    const float halfHeight =
        orthographic ? orthographicSize : Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

// With a 90 degree view and aspect 1 the half extents are 1, so a point at (2, 0, 4) in view space
// gives x = 2 / 4 = 0.5 and lands at (0.75, 0.5, 4). Behind a perspective camera z is negative and
// x and y come out mirrored, so check z before using them.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector2 half = HalfExtentsPerDepth();
    // A point on the camera plane has no perspective projection; it maps to the centre.
    const float scale = orthographic ? 1.0f : (view.z != 0.0f ? 1.0f / view.z : 0.0f);
    const float x = half.x > 0.0f ? view.x * scale / half.x : 0.0f;
    const float y = half.y > 0.0f ? view.y * scale / half.y : 0.0f;
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, view.z};
}

// Undoes WorldToViewportPoint using z as the depth: (0.75, 0.5, 4) in that example returns to x =
// 0.5 * 1 * 4 = 2. At z = 0 a perspective camera gives its own position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 half = HalfExtentsPerDepth();
    const float scale = orthographic ? 1.0f : viewport.z;
    const Vector3 view((viewport.x * 2.0f - 1.0f) * half.x * scale,
                       (viewport.y * 2.0f - 1.0f) * half.y * scale, viewport.z);
    return transform()->position() + transform()->rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    const float x = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    const float y = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel and differ only in origin; perspective rays fan out from the
    // camera's position.
    if (orthographic) return Ray(nearPoint, transform()->forward());
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    RenderWorld::Current().Register(this);
}

void Camera::OnDisable() {
    RenderWorld::Current().Unregister(this);
}

}  // namespace engine
