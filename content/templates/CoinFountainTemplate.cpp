/*
 * Builds a ready-wired coin fountain on a canvas: a hidden coin as the pattern, a speaker and two
 * generated sounds. The clips are made on first use and shared by all fountains, while coin and
 * speaker belong to each one. Start and target pass straight through to the fountain, so they have
 * to outlive its use of them.
 */
#include "content/templates/CoinFountainTemplate.h"

#include <memory>

#include "content/templates/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/level/CoinFountain.h"

namespace Stackfall {
namespace {

// The static is initialised once, so repeated calls return the same clip.
std::shared_ptr<const engine::AudioClip> RattleLoop() {
    static const std::shared_ptr<const engine::AudioClip> clip =
        engine::AudioClip::Sweep("coin-rattle", 1800.0f, 2400.0f, 0.12f, 0.25f);
    return clip;
}

std::shared_ptr<const engine::AudioClip> FinishChime() {
    static const std::shared_ptr<const engine::AudioClip> clip =
        engine::AudioClip::Tone("coin-chime", 1318.5f, 0.35f, 0.4f, 0.2f);
    return clip;
}

}  // namespace

CoinFountain* CoinFountainTemplate::Build(engine::GameObject* canvasParent, engine::Transform* start,
                                          engine::Transform* target) {
    engine::GameObject* root = UiKit::Fill("CoinFountain", canvasParent);
    engine::GameObject* coin = UiKit::Element("Coin", root, {0.0f, 0.0f}, {COIN_SIZE, COIN_SIZE});
    UiKit::Icon(coin, "coin", UiKit::Palette::GOLD);
    // Hidden, since the fountain takes it only as the pattern for its flying coins.
    coin->SetActive(false);

    auto* speaker = engine::GameObject::Create("Speaker", root->transform())->AddComponent<engine::AudioSource>();
    // Stays silent until the fountain starts a sound.
    speaker->playOnAwake = false;

    auto* fountain = root->AddComponent<CoinFountain>();
    fountain->coinPrefab = coin->transform();
    fountain->SetStartObject(start);
    fountain->SetTargetObject(target);
    fountain->soundSource = speaker;
    fountain->loopingSound = RattleLoop();
    fountain->finishSound = FinishChime();
    return fountain;
}

}  // namespace Stackfall
