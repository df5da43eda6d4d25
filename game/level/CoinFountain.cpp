/*
 * Runs a coin effect from PlayEffect to the Stop that ends it. PlayEffect empties the pools, turns
 * the payout into a number of images and a timetable, and enables the component. Update then moves
 * the live coins and launches new ones until the last has expired, which leads to Stop and the
 * callback. Each state is tied to its coin object through coinTr, and spawnedCount against
 * targetSpawnCount decides when the effect is over.
 */
#include "game/level/CoinFountain.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Stackfall {
namespace {

constexpr float SPAWN_SCALE = 0.001f;
constexpr float MIN_COIN_SCALE = 0.0001f;
constexpr float MAX_COIN_SCALE = 10.0f;
constexpr int MIN_LAUNCH_ANGLE = -90;
constexpr int MAX_LAUNCH_ANGLE = 90;  // excluded

// Coin images for a payout: the ceiling of the real quotient, so a few coins still show one image.
int ImagesFor(int totalCount, int coinsPerSprite) {
    // The division is done in double because an integer one would round down: 25 coins at 10 per
    // image give 2.5 and so 3 images.
    return static_cast<int>(std::ceil(static_cast<double>(totalCount) / static_cast<double>(coinsPerSprite)));
}

}  // namespace

// [SECTION] Playing and stopping

void CoinFountain::OnInitComponent() {
    if (coinPrefab) coinPrefab->gameObject()->SetActive(false);
    Stop(true);
}

// When Stop itself disables the component, this nested call finds the pools empty and onEnd
// already taken.
void CoinFountain::OnDisableComponent() { Stop(true); }

void CoinFountain::PreparePools() {
    ReleaseAll();
    particlePool.EnsureCapacity(maxAtTheSameTime);
    coinTrPool.SetPrefab(coinPrefab.Get());
    coinTrPool.SetParent(transform());
    if (coinTrPool.CanCreate()) coinTrPool.EnsureCapacity(maxAtTheSameTime);
}

void CoinFountain::PlayEffect(int totalCount, Action endCallback) {
    // Must come first: initialising runs Stop(true), which would clear the new callback and switch
    // the fountain off if it came later.
    InitComponent();
    PreparePools();
    maxAtTheSameTime = std::max(1, maxAtTheSameTime);
    if (coinsPerSprite <= 0) coinsPerSprite = 1;
    targetSpawnCount = ImagesFor(totalCount, coinsPerSprite);
    if (limitTotalCount) targetSpawnCount = std::clamp(targetSpawnCount, 0, std::max(0, maxTotalCount));
    onEnd = std::move(endCallback);

    if (targetSpawnCount <= 0) {
        // Stop(false) disables the fountain itself once it has taken the callback; disabling a running
        // fountain first would stop it silently and drop the new callback.
        Stop(false);
        return;
    }
    ComputeTiming();
    SetEnabled(true);
    elapsedSinceSpawn = 0.0f;
    spawnedCount = 0;
    StartLoopingSound();
}

void CoinFountain::ComputeTiming() {
    // One travel time is shared out over the coins allowed at once: 1 s and 20 coins give a launch
    // every 0.05 s.
    spawnInterval = travelTime / static_cast<float>(maxAtTheSameTime);
    finalParticleLifeTime = travelTime;
    totalAnimationTime_ = travelTime + spawnInterval * static_cast<float>(targetSpawnCount);
    // Flight and interval shrink by the same factor, so the number of coins stays. 200 images at
    // 0.05 s with a 1 s flight take 11 s; a limit of 10 s gives k of about 0.91, hence a 0.91 s
    // flight and a 0.045 s interval.
    if (limitTotalTime && totalAnimationTime_ > maxTotalTime) {
        float k = maxTotalTime / totalAnimationTime_;
        finalParticleLifeTime = travelTime * k;
        spawnInterval *= k;
        totalAnimationTime_ = maxTotalTime;
    }
}

void CoinFountain::StartLoopingSound() {
    engine::AudioSource* source = soundSource.Get();
    if (!source || !loopingSound) return;
    source->Stop();
    source->loop = true;
    source->clip = loopingSound;
    source->pitch = 1.0f;
    source->SetVolume(1.0f);
    source->Play();
}

void CoinFountain::Stop(bool silent) {
    ReleaseAll();
    engine::AudioSource* source = soundSource.Get();
    if (source && loopingSound && source->clip == loopingSound && source->isPlaying()) source->Stop();
    if (!silent && source && finishSound) {
        source->Stop();
        source->loop = false;
        source->clip = finishSound;
        source->Play();
    }
    // The callback moves to a local before the component is disabled, as the nested Stop(true)
    // clears onEnd. It is called last, so it may start another effect without this call switching
    // that off again.
    Action callback = std::move(onEnd);
    onEnd = nullptr;
    SetEnabled(false);
    if (!silent && callback) callback();
}

void CoinFountain::SetStartObject(engine::Transform* o) {
    if (o) startTr = o;
}

void CoinFountain::SetTargetObject(engine::Transform* o) {
    if (o) targetTr = o;
}

void CoinFountain::ReleaseParticle(int index) {
    ParticleState* state = particlePool[index];
    // The coin goes back while the state still names it; clearing the reference then keeps a
    // pooled state from holding a coin that serves another.
    if (engine::Transform* coin = state->coinTr.Get()) coinTrPool.Remove(coin);
    state->coinTr = nullptr;
    particlePool.RemoveAt(index);
}

void CoinFountain::ReleaseAll() {
    for (int i = particlePool.Count() - 1; i >= 0; --i) ReleaseParticle(i);
    // Coins whose state went first (none in normal use) go back as well.
    coinTrPool.Clear();
}

// [SECTION] Per-frame work

engine::Vector3 CoinFountain::LocalPointOf(const engine::Transform* tr) const {
    if (!tr) return engine::Vector3::zero();
    return transform()->InverseTransformPoint(tr->position());
}

void CoinFountain::Spawn() {
    ParticleState* state = particlePool.Add();
    // With neither a template nor a spare coin the state flies on without an object, so the
    // counting and the callback still work.
    engine::Transform* coin = coinTrPool.CanCreate() || coinTrPool.UnusedCount() > 0 ? coinTrPool.Add() : nullptr;
    state->coinTr = coin;
    state->elapsed = 0.0f;
    state->lifeTime = finalParticleLifeTime;

    engine::Vector3 s = LocalPointOf(startTr ? startTr.Get() : transform());
    engine::Vector3 t = LocalPointOf(targetTr ? targetTr.Get() : transform());
    state->localPos = s;
    state->startPos = s;
    // Away from the target first, fanned out over half a turn.
    engine::Vector3 away = state->lifeTime > 0.0f ? (s - t) / state->lifeTime * initialVelScale : engine::Vector3::zero();
    // Start and target 10 apart, a 1 s life and a scale of 0.6 give a speed of 6 units per second;
    // the turn, in whole degrees from -90 to 89, changes only its direction.
    float turn = static_cast<float>(engine::Random::Range(MIN_LAUNCH_ANGLE, MAX_LAUNCH_ANGLE));
    state->vel = engine::Quaternion::Euler(0.0f, 0.0f, turn) * away;

    if (coin) {
        coin->SetLocalPosition(s);
        coin->SetLocalScale(engine::Vector3::one() * SPAWN_SCALE);
        coin->SetAsLastSibling();
    }
    ++spawnedCount;
}

void CoinFountain::Update() { UpdateParticles(engine::Time::unscaledDeltaTime()); }

bool CoinFountain::UpdateParticle(int index, const engine::Vector3& target, float dt) {
    ParticleState* state = particlePool[index];
    state->elapsed += dt;
    if (state->elapsed > state->lifeTime) {
        ReleaseParticle(index);
        return false;
    }
    float f = state->lifeTime > 0.0f ? state->elapsed / state->lifeTime : 1.0f;
    float scale = engine::Mathf::Clamp(scaleCurve.Evaluate(f), MIN_COIN_SCALE, MAX_COIN_SCALE);
    float m = engine::Mathf::Clamp01(magnetCurve.Evaluate(f));
    float along = engine::Mathf::Clamp01(f);

    // The magnet mixes both positions: 0 leaves the coin to its velocity, 0.5 puts it halfway, 1
    // sets it on the line. The result is the next frame's starting point, so the pull builds up.
    engine::Vector3 free = state->localPos + state->vel * dt;
    engine::Vector3 straight = state->startPos + (target - state->startPos) * along;
    state->localPos = free + (straight - free) * m;
    if (engine::Transform* coin = state->coinTr.Get()) {
        coin->SetLocalScale(engine::Vector3(scale, scale, scale));
        coin->SetLocalPosition(state->localPos);
    }
    return true;
}

void CoinFountain::UpdateParticles(float dt) {
    if (dt <= 0.0f) return;
    engine::Vector3 target = LocalPointOf(targetTr ? targetTr.Get() : transform());
    // Backwards, because an expired coin leaves the pool during the walk.
    for (int i = particlePool.Count() - 1; i >= 0; --i) {
        if (UpdateParticle(i, target, dt)) continue;
        if (particlePool.Count() == 0 && spawnedCount >= targetSpawnCount) {
            // The callback may have started a new effect, so nothing below may run on its state in
            // this call.
            Stop(false);
            return;
        }
    }
    elapsedSinceSpawn += dt;
    // One launch per frame; with no interval at all, launching goes on until a limit is reached.
    while (particlePool.Count() < maxAtTheSameTime && spawnedCount < targetSpawnCount &&
           elapsedSinceSpawn >= spawnInterval) {
        Spawn();
        elapsedSinceSpawn = 0.0f;
        if (spawnInterval > 0.0f) break;
    }
}

}  // namespace Stackfall
