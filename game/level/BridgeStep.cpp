/*
 * Shows one bridge step's owner and lock through tweens. InitStep ties the step to its bridge,
 * Activate or TakeOver then records the faction, and the lock mask calls compare that faction with
 * a mask to show or hide the overlay. The mask must therefore be synced again after the owner
 * changes.
 */
#include "game/level/BridgeStep.h"

#include "game/level/Bridge.h"
#include "game/level/FactionMask.h"
#include "game/level/Level.h"

namespace Stackfall {
namespace {

constexpr float GROWN_FROM_SCALE = 0.001f;

}  // namespace

// Searches depth first below the node, not on the node itself. The lock overlay's whole branch is
// skipped, so its scale tweener is never mistaken for the one that grows the step.
template <class T>
T* BridgeStep::FindVisualTweener(engine::Transform* node) const {
    for (int i = 0; i < node->childCount(); ++i) {
        engine::Transform* child = node->GetChild(i);
        if (lockOverlayRoot == child) continue;
        if (T* found = child->GetComponent<T>()) return found;
        if (T* found = FindVisualTweener<T>(child)) return found;
    }
    return nullptr;
}

void BridgeStep::OnInitComponent() {
    if (!scaleTweener) scaleTweener = FindVisualTweener<OrvexGameUtils::ScaleTweener>(transform());
    if (!colorTweener) colorTweener = FindVisualTweener<OrvexGameUtils::MaterialColorTweener>(transform());
}

void BridgeStep::InitStep(Bridge* b, int newStepId) {
    InitComponent();
    bridge = b;
    stepId = newStepId;
    Level* level = b ? b->level.Get() : nullptr;
    if (colorTweener && level) colorTweener->SetMaterialOptimizer(level->materialOptimzier.Get());
    locked = false;
}

void BridgeStep::Activate(int newFactionId, const engine::Color& c) {
    InitComponent();
    factionId_ = newFactionId;
    if (colorTweener) colorTweener->TweenFromTo(engine::Color::white(), c);
    if (scaleTweener) scaleTweener->TweenFromTo(GROWN_FROM_SCALE, 1.0f);
    onPutDown.Raise();
}

// Unlike Activate, this fades from the current colour and leaves the scale alone, since the step
// is already standing.
void BridgeStep::TakeOver(int newFactionId, const engine::Color& c) {
    InitComponent();
    factionId_ = newFactionId;
    if (colorTweener) colorTweener->TweenTo(c);
    onTakeOver.Raise();
}

void BridgeStep::SyncLockState(bool state, bool skipAnim) {
    // Syncing an unchanged state must not restart the overlay's animation.
    if (locked == state) return;
    locked = state;
    engine::Transform* overlay = lockOverlayRoot.Get();
    OrvexGameUtils::ScaleTweener* overlayTweener = lockOverlayScaleTweener.Get();
    if (state) {
        if (overlay) overlay->gameObject()->SetActive(true);
        if (!overlayTweener) return;
        if (skipAnim) {
            overlayTweener->ResetTo(engine::Vector3::one());
        } else {
            overlayTweener->TweenFromTo(0.0f, 1.0f);
        }
        return;
    }
    // The overlay's scale is left as it is here; locking again sets it to 1 or grows it from 0.
    if (!overlayTweener || skipAnim) {
        if (overlay) overlay->gameObject()->SetActive(false);
        return;
    }
    // The overlay stays active until it has shrunk. The callback holds its own reference instead
    // of this step, and checks it because the overlay may be gone by then.
    engine::Ref<engine::Transform> hideWhenShrunk = lockOverlayRoot;
    overlayTweener->TweenTo(0.0f, [hideWhenShrunk] {
        if (hideWhenShrunk) hideWhenShrunk->gameObject()->SetActive(false);
    });
}

void BridgeStep::InitLockMask(int factionMask) {
    bool state = FactionMask::Has(factionMask, factionId_);
    InitLock(state);
    SyncLockState(state, true);
}

void BridgeStep::SyncLockMask(int factionMask, bool skipAnim) {
    SyncLockState(FactionMask::Has(factionMask, factionId_), skipAnim);
}

}  // namespace Stackfall
