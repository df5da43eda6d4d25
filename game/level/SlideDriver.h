#pragma once

#include <memory>

#include "engine/animation/BezierPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/level/PlayerTransporterDriver.h"

namespace Stackfall {

class PlayerCommanderBase;

// The sled of a slide: it carries its racer down the station's path, speeding up towards its own speed,
// keeping the racer as far to the side of the path as it entered.
class SlideDriver : public engine::Cloneable<SlideDriver, PlayerTransporterDriver> {
public:
    float slideSpeed = 20.0f;
    float accel = 2.0f;
    engine::Ref<OrvexGameUtils::ScaleTweener> scaleTweener;
    engine::Ref<engine::ParticleSystem> slideParticles;
    engine::Ref<engine::AudioSource> soundSource;
    std::shared_ptr<const engine::AudioClip> slideSound;
    float nominalSlideSpeed = 10.0f;
    float slideSoundMinPitch = 1.0f;
    float slideSoundMaxPitch = 1.5f;
    float slideSoundPitchScale = 1.0f;
    float slideSoundMaxVolSpeed = 20.0f;
    std::shared_ptr<const engine::AudioClip> slideEndSound;
    engine::Event<> onReset;
    engine::Event<> onStart;
    engine::Event<> onEnd;

    engine::Ref<engine::BezierPath> spline;
    float distance = 0.0f;
    float fullDist = 0.0f;
    engine::Vector3 vel;
    engine::Ref<PlayerCommanderBase> commander;
    engine::Vector3 startPos;
    float curSpeed = 0.0f;
    float xOffset = 0.0f;

    bool CanStart(PlayerCharacter* rider) override;
    void OnLevelReset() override;
    void OnStartTransport(PlayerCharacter* rider) override;
    void OnEndTransport() override;
    void OnFixedUpdate() override;

protected:
    void OnInitComponent() override;

private:
    void PlaceAt(float dist);
    void UpdateSlideSound();
    void GrowIn();
};

}  // namespace Stackfall
