#pragma once

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "game/racers/CharaAnimEventReciever.h"

namespace Stackfall {

class PlayerCharacter;

// The look of a racer: a model with its animator, the tint of the faction colour, the point on its back
// where the stack sits, a jump trail and the bump sounds. A racer wears one at a time (AttachSkin) and reads
// these from it; the skin itself has no behaviour of its own.
class PlayerSkin : public engine::Cloneable<PlayerSkin, OrvexGameUtils::ComponentBase> {
public:
    float runAnimationNominalSpeed = 4.0f;
    float maxRunAnimSlowDown = 0.5f;
    engine::Ref<engine::Transform> brickOrigin;
    engine::Ref<engine::ParticleSystem> jumpTrailParticleSystem;
    engine::Ref<engine::Animator> animator;
    engine::Ref<OrvexGameUtils::MaterialColorTweener> colorTweener;
    engine::Ref<CharaAnimEventReciever> animEventReciever;
    std::shared_ptr<const engine::AudioClip> soundBumpedSomebody;
    std::shared_ptr<const engine::AudioClip> soundSomebodyBumpedMe;
    std::shared_ptr<const engine::AnimatorOverrideController> animOverrides;

    void SetColor(const engine::Color& c);
    virtual void OnAttachToPlayer(PlayerCharacter* chara) {}

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall
