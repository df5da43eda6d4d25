#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;

// A view of the world from its object's pose, looking along forward. Viewport coordinates run 0..1 from
// the bottom left of the camera's rectangle; screen coordinates are pixels from the bottom left of the
// screen. A point's z in viewport and screen space is its depth in front of the camera in world units.
//
// A camera draws only the objects whose layer is in its cullingMask, so two cameras can share one world
// and never draw each other's objects (a level's camera without the preview layer, a preview camera with
// only that layer). With a targetTexture it draws into that texture rather than the screen: its "screen"
// is then the texture, for the rectangle, the aspect and the point conversions alike, and a RawImage on a
// canvas shows the picture in the canvas's own order (see RawImage for setting up a preview). Cameras
// draw in increasing depth per target: the lowest clears the target to its background colour, alpha
// included, and the ones above draw over it.
class Camera : public Cloneable<Camera, Behaviour> {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float focalLength = 50.0f;  // millimetres; kept for poses copied between cameras
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float depth = 0.0f;             // cameras draw in increasing depth
    Color backgroundColor = {0.19f, 0.3f, 0.47f, 1.0f};
    Rect rect = {0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport on the screen (or the target texture)
    uint32_t cullingMask = LayerMask::ALL;  // layers drawn: bit 1 << layer
    // Null draws on the screen. A shared asset, which may be set or cleared at any time.
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera", else the first enabled camera that draws on the screen,
    // in enable order; or null. A camera drawing into a texture is main only when tagged.
    static Camera* main();

    // Whether objects on this layer (0..31) are drawn; layers outside that range never are.
    bool SeesLayer(int layer) const;

    // Width over height: the pixel rectangle's unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.0f; }
    // The rectangle the camera draws into, in pixels of its target: its own pixel size when set, else the
    // target texture's or the screen's.
    Rect pixelRect() const;
    void SetPixelSize(int width, int height);
    void ResetPixelSize() { pixelWidth_ = pixelHeight_ = 0; }
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }

    // World to view: the inverse of the object's position and rotation (its scale does not count).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at depth 1 (perspective) or in world units (orthographic).
    Vector2 HalfExtentsPerDepth() const;

    float aspectOverride_ = 0.0f;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
};

}  // namespace engine
