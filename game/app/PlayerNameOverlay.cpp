/*
 * Pins a tag to a point above its racer's head by projecting that point through the main camera
 * onto the canvas. Init comes first: it binds the racer, finds the canvas and writes the name.
 * UpdateOverlay then places, tilts and shows the tag and passes the racer's effects to the
 * indicators. It has to be called from outside even while the tag is hidden, since that call is
 * what shows it again.
 */
#include "game/app/PlayerNameOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall::UI {
namespace {

// At or below MIN_MARGIN tilting is off, which also avoids dividing by almost nothing. MAX_MARGIN
// stays under 0.5 so the left and right zones cannot overlap.
constexpr float MIN_MARGIN = 0.0001f;
constexpr float MAX_MARGIN = 0.45f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

PlayerCharacter* PlayerNameOverlay::player() const { return player_.Get(); }

engine::RectTransform* PlayerNameOverlay::RectTr() {
    if (!rectTr) rectTr = gameObject()->GetComponent<engine::RectTransform>();
    return rectTr.Get();
}

void PlayerNameOverlay::Init(PlayerCharacter* newPlayer) {
    player_ = newPlayer;
    SetShown(newPlayer && !newPlayer->isDead);
    canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    // Names are written here once; the per-frame placing touches no text.
    const std::string name = newPlayer ? newPlayer->playerName : std::string();
    if (engine::Text* label = nameLabel.Get()) label->SetText(name);
    if (OrvexGameUtils::UniversalText* label = proNameLabel.Get()) label->SetText(name);
}

void PlayerNameOverlay::SetShown(bool shown) {
    // Runs every frame through UpdateOverlay, so activation is touched only on a change.
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

void PlayerNameOverlay::UpdateOverlay() {
    PlayerCharacter* racer = player_.Get();
    if (!racer || racer->isDead) {
        SetShown(false);
        return;
    }
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the tag keeps its last place and visibility.
    if (!cam) return;
    float vx = 0.0f;
    if (!Place(*cam, *racer, vx)) {
        SetShown(false);
        return;
    }
    SetShown(true);
    // With tilting off the rotation set in the scene is left alone, not reset to zero.
    if (rotationScrennRelativeMargin > MIN_MARGIN) {
        RectTr()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, TiltFor(vx)));
    }
    SyncIndicators(*racer);
}

bool PlayerNameOverlay::Place(const engine::Camera& cam, PlayerCharacter& racer, float& outViewportX) {
    const engine::Vector3 head = racer.transform()->TransformPoint({0.0f, HEAD_HEIGHT, 0.0f});
    const engine::Vector3 viewport = cam.WorldToViewportPoint(head);
    if (viewport.z <= 0.0f) return false;
    engine::RectTransform* rect = RectTr();
    engine::Canvas* onCanvas = canvas.Get();
    if (!rect || !onCanvas) return false;
    const engine::Rect area = onCanvas->pixelRect();
    const float depth = rect->position().z;
    // Viewport (0.5, 0.25) on a 1920 by 1080 canvas starting at 0, 0 gives (960, 270). Points
    // beyond 0 to 1 land outside the canvas and still count as placed. The tag keeps its own
    // depth.
    rect->SetPosition({area.xMin() + viewport.x * area.width, area.yMin() + viewport.y * area.height, depth});
    outViewportX = viewport.x;
    return true;
}

float PlayerNameOverlay::TiltFor(float vx) {
    if (rotationScrennRelativeMargin <= MIN_MARGIN) return 0.0f;
    rotationScrennRelativeMargin = std::min(rotationScrennRelativeMargin, MAX_MARGIN);
    const float m = rotationScrennRelativeMargin;
    float t = 0.0f;
    // With margin 0.2 and maxRotation 45, x 0.1 gives t 0.5 and 22.5 degrees, x 0.9 gives -22.5,
    // and the middle from 0.2 to 0.8 gives 0. Past the screen's edge t stays at 1 or -1.
    if (vx < m) {
        t = Clamp01(1.0f - vx / m);
    } else if (vx > 1.0f - m) {
        t = -Clamp01((vx - (1.0f - m)) / m);
    }
    return t * maxRotation;
}

void PlayerNameOverlay::SyncIndicators(const PlayerCharacter& racer) {
    // Each indicator is optional, and Sync reads the state only during the call, so passing its
    // address is enough.
    const auto sync = [](const engine::Ref<PlayerStateIndicator>& indicator, const EffectState& state) {
        if (PlayerStateIndicator* shown = indicator.Get()) shown->Sync(&state);
    };
    sync(magnetIndicator, racer.magnetState());
    sync(powerIndicator, racer.superPowerState());
    sync(speedIndicator, racer.superSpeedState());
    sync(lockIndicator, racer.bridgeLockState());
    sync(slowDownIndicator, racer.slowdownState);
}

}  // namespace Stackfall::UI
