#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/level/IPlayerTrigger.h"

namespace Stackfall {

class PlayerCharacter;

// Something on a floor that hurts or slows the racer who runs into it, once per level reset: the floor
// spawns (arms) it at every reset, the first racer it accepts sets it off. While armed it cuts itself out of
// the navigation mesh, so computer racers route around it.
class PlayerObstacle : public engine::Cloneable<PlayerObstacle, OrvexGameUtils::ComponentBase>,
                       public IPlayerTrigger {
public:
    using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;

    engine::Ref<engine::Collider> triggerCollider;
    engine::Ref<engine::NavMeshObstacle> navObastacle;
    engine::Ref<engine::AudioSource> soundSource;
    bool pickedUp = false;

    void OnPlayerTriggerEntry(PlayerCharacter* player) override;
    void OnPlayerTriggerExit(PlayerCharacter* player) override {}
    virtual void Spawn();
    virtual bool CanBeActivated(PlayerCharacter* player);
    virtual void OnActivated(PlayerCharacter* player) {}
    virtual void Hide();

    void Activate(PlayerCharacter* player);
    void PlaySound(const AudioClipPtr& clip);

protected:
    static constexpr float GROW_TIME = 0.5f;

    void OnInitComponent() override;
    // The show of the kinds: growing in with both effects hidden at spawn; going off (or being defused) with
    // its effect, a shrink to nothing and its sound.
    void ShowArmed(OrvexGameUtils::ScaleTweener* scaleTweener, engine::GameObject* goneOffFx,
                   engine::GameObject* defusedFx);
    void ShowSpent(OrvexGameUtils::ScaleTweener* scaleTweener, engine::GameObject* fx, const AudioClipPtr& sound);
};

}  // namespace Stackfall
