#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "framework/tweening/ScaleTweener.h"

namespace Stackfall {

class Bridge;

// One visible step of a bridge, pooled by its bridge and coloured in its owner's colour. The root takes the
// bridge's layout scale; the tweeners sit on a child (the visual), so that growing the step in does not
// undo that scale.
class BridgeStep : public engine::Cloneable<BridgeStep, OrvexGameUtils::ComponentBase> {
public:
    engine::Vector3 size{0.8f, 0.5f, 0.4f};
    engine::Ref<Bridge> bridge;
    int stepId = 0;
    bool locked = false;
    engine::Ref<OrvexGameUtils::MaterialColorTweener> colorTweener;
    engine::Ref<OrvexGameUtils::ScaleTweener> scaleTweener;
    std::shared_ptr<const engine::AudioClip> stepActivationSound;
    float stepSoundMaxPitchScale = 2.0f;
    engine::Event<> onPutDown;
    engine::Event<> onTakeOver;
    engine::Ref<engine::Transform> lockOverlayRoot;
    engine::Ref<OrvexGameUtils::ScaleTweener> lockOverlayScaleTweener;

    int factionId() const { return factionId_; }

    void InitStep(Bridge* b, int newStepId);
    void Activate(int newFactionId, const engine::Color& c);
    void TakeOver(int newFactionId, const engine::Color& c);
    void SyncLockState(bool state, bool skipAnim);
    void InitLock(bool state) { locked = !state; }
    void InitLockMask(int factionMask);
    void SyncLockMask(int factionMask, bool skipAnim);

protected:
    void OnInitComponent() override;

private:
    // The first tweener of type T below the root, outside the lock overlay.
    template <class T>
    T* FindVisualTweener(engine::Transform* node) const;

    int factionId_ = 0;
};

}  // namespace Stackfall
