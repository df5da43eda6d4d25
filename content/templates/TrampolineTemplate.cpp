#include "content/templates/TrampolineTemplate.h"

#include <cmath>
#include <memory>

#include "content/templates/LevelArt.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/AIWayPoint.h"
#include "game/level/GameLayers.h"
#include "game/level/Trampoline.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

const Color RIM = {0.2f, 0.24f, 0.32f, 1.0f};
const Color MAT = {0.98f, 0.42f, 0.62f, 1.0f};
const Color SPRING = {0.82f, 0.84f, 0.88f, 1.0f};
constexpr int SPRINGS = 8;
constexpr float PI = 3.14159265f;

// Rising: the pad springs up under the racer.
std::shared_ptr<const engine::AudioClip> Boing() {
    static std::shared_ptr<const engine::AudioClip> clip =
        engine::AudioClip::Sweep("Boing", 180.0f, 520.0f, 0.35f, 0.45f);
    return clip;
}

// The springs' rattle as the mat throws the racer off; the racer's own boing plays from its speaker.
std::shared_ptr<const engine::AudioClip> Rattle() {
    static std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::Noise("SpringRattle", 0.18f, 0.3f, 7);
    return clip;
}

// Solid under the mat, so a racer that comes down on the pad other than running (knocked down, landing
// from a jump) stands on it instead of sinking into it. Narrower than the launch volume: a running racer
// reaches the volume before the pad stops it.
void Solid(GameObject* root) {
    GameObject* solid = GameObject::Create("Solid", root->transform());
    solid->SetLayer(GameLayers::GROUND);
    auto* box = solid->AddComponent<engine::BoxCollider>();
    const float side = TrampolineTemplate::RADIUS * 1.3f;
    box->SetSize({side, TrampolineTemplate::HEIGHT, side});
    box->SetCenter({0.0f, TrampolineTemplate::HEIGHT * 0.5f, 0.0f});
}

void Speaker(GameObject* root, Trampoline* tramp) {
    auto* source = GameObject::Create("Speaker", root->transform())->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = Rattle();
    engine::Ref<engine::AudioSource> speaker = source;
    tramp->onLaunch.Subscribe([speaker] {
        if (engine::AudioSource* s = speaker.Get()) s->Play();
    });
}

void Visual(GameObject* root) {
    const float d = TrampolineTemplate::RADIUS * 2.0f;
    const float h = TrampolineTemplate::HEIGHT;
    LevelArt::Part("Rim", root, PrimitiveType::Cylinder, {0.0f, h * 0.5f, 0.0f}, {d, h * 0.5f, d},
                   LevelArt::Flat(RIM));
    LevelArt::Part("Mat", root, PrimitiveType::Cylinder, {0.0f, h + 0.01f, 0.0f}, {d * 0.8f, 0.02f, d * 0.8f},
                   LevelArt::Flat(MAT));
    LevelArt::Part("Spot", root, PrimitiveType::Cylinder, {0.0f, h + 0.03f, 0.0f},
                   {d * 0.3f, 0.02f, d * 0.3f}, LevelArt::Flat(LevelArt::Shade(MAT, 1.2f)));
    for (int i = 0; i < SPRINGS; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / SPRINGS;
        const float r = TrampolineTemplate::RADIUS * 0.9f;
        LevelArt::Part("Spring", root, PrimitiveType::Cylinder, {r * std::cos(a), h + 0.04f, r * std::sin(a)},
                       {0.12f, 0.04f, 0.12f}, LevelArt::Flat(SPRING));
    }
}

}  // namespace

Trampoline* TrampolineTemplate::Build(GameObject* floorRoot, const Vector3& position, AIWayPoint* target,
                                      float jumpSpeed) {
    GameObject* root = GameObject::Create("Trampoline", floorRoot->transform());
    root->transform()->SetLocalPosition(position);
    auto* tramp = root->AddComponent<Trampoline>();
    tramp->targetPoint = target;
    tramp->jumpSpeed = jumpSpeed;
    tramp->jumpSound = Boing();
    Visual(root);
    Solid(root);
    Speaker(root, tramp);
    GameObject* trigger = GameObject::Create("Trigger", root->transform());
    trigger->SetLayer(GameLayers::TRIGGER_VOLUME);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({RADIUS * 1.6f, 1.2f, RADIUS * 1.6f});
    box->SetCenter({0.0f, 0.6f, 0.0f});
    tramp->launchTrigger = box;
    return tramp;
}

}  // namespace Stackfall
