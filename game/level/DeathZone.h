#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "framework/ComponentBase.h"
#include "game/app/KillScreen.h"
#include "game/level/IPlayerTrigger.h"

namespace Stackfall {

// Water, fire or a drop: a trigger volume that kills the racers and swallows the bricks that fall into it.
// It tells whatever fell in, which decides what falling in means for it. It also answers racers' own trigger
// reports (with nothing), so that a zone placed under a floor is not mistaken for that floor's ground.
class DeathZone : public engine::Cloneable<DeathZone, OrvexGameUtils::ComponentBase>, public IPlayerTrigger {
public:
    using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;

    // What can fall into a death zone: racers and bricks.
    class IDeathZoneObject {
    public:
        virtual ~IDeathZoneObject() = default;
        virtual void OnEnteredDeathZone(DeathZone* zone) = 0;
    };

    UI::KillScreen::KillMethod killMethod = UI::KillScreen::KillMethod::Drowning;
    AudioClipPtr playerSound;
    engine::Ref<engine::AudioSource> soundSource;
    engine::Ref<engine::ParticleSystem> splashEffect;

    void PlaySound(const engine::Vector3& pos, const AudioClipPtr& clip);
    void ShowSplash(const engine::Vector3& pos);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnPlayerTriggerEntry(PlayerCharacter* player) override {}
    void OnPlayerTriggerExit(PlayerCharacter* player) override {}

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall
