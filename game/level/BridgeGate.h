#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/ColorTweener.h"

namespace Stackfall {

class LevelFloor;
class PlayerCharacter;

// The gate at the end of a bridge: closed it blocks the way; when the last step is laid it opens in the
// builder's colour and puts the builder on the floor behind it.
class BridgeGate : public engine::Cloneable<BridgeGate, OrvexGameUtils::ComponentBase> {
public:
    bool isFinishGate = false;
    engine::Ref<engine::Collider> gateBlockingCollider;
    engine::Ref<engine::Collider> gatePortalTrigger;
    engine::Ref<LevelFloor> targetLevelFloor;
    std::vector<engine::Ref<engine::Transform>> elementsToHideWhenOpen;
    std::vector<engine::Ref<engine::Transform>> elementsToActivateWhenOpen;
    engine::Ref<OrvexGameUtils::ColorTweener> colorTweener;
    engine::Event<> onOpen;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> openClip;

    bool isOpen() const { return isOpen_; }

    void Close();
    void Open(PlayerCharacter* player);
    void SetColor(const engine::Color& c);
    void ShowBlockingElems(bool show);
    void OnLevelReset() { Close(); }

protected:
    void OnInitComponent() override;

private:
    bool isOpen_ = false;
};

}  // namespace Stackfall
