#include "game/level/DeathZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/GameLayers.h"

namespace Stackfall {

void DeathZone::OnInitComponent() {
    if (!soundSource) soundSource = GetComponentInChildren<engine::AudioSource>(true);
    // The zone's own layer meets racers and flying bricks whatever the layout tagged it with.
    GameLayers::Setup();
    gameObject()->SetLayer(GameLayers::DEATH_ZONE);
}

void DeathZone::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // Inactive ancestors too: a racer's or brick's collider may sit on a child that outlives its owner's state.
    auto* object = other->gameObject()->GetComponentInParent<IDeathZoneObject>(true);
    if (object) object->OnEnteredDeathZone(this);
}

void DeathZone::PlaySound(const engine::Vector3& pos, const AudioClipPtr& clip) {
    engine::AudioSource* source = soundSource.Get();
    if (!clip || !source) return;
    // A source of its own object follows the splash; one on the zone itself stays where the zone is.
    if (source->gameObject() != gameObject()) source->transform()->SetPosition(pos);
    source->Stop();
    source->loop = false;
    source->clip = clip;
    source->Play();
}

void DeathZone::ShowSplash(const engine::Vector3& pos) {
    engine::ParticleSystem* splash = splashEffect.Get();
    if (!splash) return;
    engine::Transform* splashTr = splash->transform();
    engine::Transform* parent = splashTr->parent();
    engine::Vector3 local = parent ? parent->InverseTransformPoint(pos) : pos;
    splash->Stop();
    engine::Vector3 at = splashTr->localPosition();
    splashTr->SetLocalPosition(engine::Vector3(local.x, at.y, local.z));
    splash->Play();
}

}  // namespace Stackfall
