#pragma once

// The coin shower of the reward screens. Sections:
//   [SECTION] Settings and state, in their authored order
//   [SECTION] Playing and stopping
//   [SECTION] Per-frame work

#include <functional>
#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/ComponentBase.h"
#include "framework/ObjectPool.h"
#include "game/level/ComponentPool.h"

namespace Stackfall {

// Sprays coin images from a start point and draws them into a target (the coin counter) while coins are
// paid out. A small particle system of its own: each coin first flies away from the target, and its magnet
// curve pulls it onto the straight path and into the target by the end of its life. It runs on real time, so
// it plays on while the game is paused, and it keeps its coin objects and states in pools, so a running
// effect creates nothing once they have grown.
class CoinFountain : public engine::Cloneable<CoinFountain, OrvexGameUtils::ComponentBase> {
public:
    using Action = std::function<void()>;
    using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;

    // One flying coin, in the fountain's local space.
    struct ParticleState {
        engine::Ref<engine::Transform> coinTr;
        engine::Vector3 localPos;
        engine::Vector3 startPos;
        float lifeTime = 0.0f;
        float elapsed = 0.0f;
        engine::Vector3 vel;
    };

    // A copy of the fountain starts with empty pools of the same reserve.
    class ParticlePool : public OrvexGameUtils::ObjectPool<ParticleState> {
    public:
        explicit ParticlePool(int initialCapacity) : ObjectPool(initialCapacity), initialCapacity_(initialCapacity) {}
        ParticlePool(const ParticlePool& other) : ParticlePool(other.initialCapacity_) {}
        ParticlePool& operator=(const ParticlePool&) = delete;

    private:
        int initialCapacity_;
    };

    // [SECTION] Settings and state, in their authored order
    engine::Ref<engine::Transform> coinPrefab;
    engine::Ref<engine::Transform> startTr;
    engine::Ref<engine::Transform> targetTr;
    float travelTime = 1.0f;
    int maxAtTheSameTime = 20;
    bool limitTotalTime = false;
    float maxTotalTime = 10.0f;
    bool limitTotalCount = true;
    int maxTotalCount = 200;
    int coinsPerSprite = 10;
    float initialVelScale = 0.6f;
    float spawnInterval = 0.2f;
    float elapsedSinceSpawn = 0.0f;
    float finalParticleLifeTime = 0.0f;
    float totalAnimationTime() const { return totalAnimationTime_; }
    AudioClipPtr loopingSound;
    AudioClipPtr finishSound;
    Action onEnd;
    engine::Ref<engine::AudioSource> soundSource;
    engine::AnimationCurve scaleCurve{{0.0f, 0.0f}, {0.3f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}};
    engine::AnimationCurve magnetCurve{{0.0f, 0.0f}, {0.4f, 0.0f}, {1.0f, 1.0f}};
    int spawnedCount = 0;
    int targetSpawnCount = 0;
    ComponentPool<engine::Transform> coinTrPool{10};
    ParticlePool particlePool{10};

    // [SECTION] Playing and stopping
    // Starts an effect for totalCount coins of value, replacing a running one (whose callback is dropped);
    // onEnd is called once when the last coin has arrived, or at once when there is nothing to show.
    void PlayEffect(int totalCount, Action endCallback);
    // Ends the effect; unless silent, with the finish sound and the callback.
    void Stop(bool silent);
    void SetStartObject(engine::Transform* o);
    void SetTargetObject(engine::Transform* o);
    int liveCount() const { return particlePool.Count(); }

    // [SECTION] Per-frame work
    void UpdateParticles(float dt);
    // Launches one coin.
    void Spawn();
    void Update() override;

protected:
    void OnInitComponent() override;
    void OnDisableComponent() override;

private:
    void PreparePools();
    void ComputeTiming();
    void StartLoopingSound();
    // Moves one coin on; false when it expired and went back to the pools.
    bool UpdateParticle(int index, const engine::Vector3& target, float dt);
    void ReleaseParticle(int index);
    void ReleaseAll();
    engine::Vector3 LocalPointOf(const engine::Transform* tr) const;

    float totalAnimationTime_ = 0.0f;
};

}  // namespace Stackfall
