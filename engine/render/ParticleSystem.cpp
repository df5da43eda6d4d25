/*
 * Runs a particle effect on the CPU. Update feeds the frame time to Simulate, which first ages and
 * moves the live particles, then emits new ones and advances the cycle clock. Three flags hold the
 * playback state: playing covers the whole effect, emitting only the part that creates particles,
 * and paused freezes both without losing progress.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {
constexpr float GRAVITY = 9.81f;
constexpr float GOLDEN_ANGLE = 137.50776f;  // degrees; successive particles spread evenly round the cone
}  // namespace

// The playback members are left out, so they take their header defaults: a copy of a running
// system is stopped, and its emission spiral starts again from the first particle.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      endColor(other.endColor),
      gravityModifier(other.gravityModifier),
      emissionRate(other.emissionRate),
      burstCount(other.burstCount),
      maxParticles(other.maxParticles),
      coneAngle(other.coneAngle),
      useUnscaledTime(other.useUnscaledTime) {}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // Resuming must not fall through to the restart below, which would reset the clock and
        // fire the burst again.
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        // A system that has stopped emitting but still has live particles passes this test and
        // begins a new cycle, keeping those particles.
        if (s.playing_ && s.emitting_) return;
        s.playing_ = true;
        s.emitting_ = true;
        s.time_ = 0.0f;
        s.emissionDebt_ = 0.0f;
        s.Emit(s.burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
        s.paused_ = false;
        if (clear) s.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // A fixed spiral rather than random draws: effects are decoration and must not consume the game's
    // random sequence, or adding an effect would change how a seeded match plays.
    const float spin = GOLDEN_ANGLE * static_cast<float>(emittedTotal_ % 360u);
    // Multiplying by 7 modulo 16 visits all 16 steps before repeating, in scattered order: 0, 7,
    // 14, 5 and so on. The square root favours the rim, where a ring covers more area. Particle 1
    // with a 25 degree cone gets 25 * sqrt(7/15), about 17 degrees.
    const float spread = coneAngle * Mathf::Sqrt(static_cast<float>((emittedTotal_ * 7u) % 16u) / 15.0f);
    ++emittedTotal_;
    const Vector3 local =
        Quaternion::Euler(0.0f, 0.0f, spin) * (Quaternion::Euler(spread, 0.0f, 0.0f) * Vector3::forward());
    Particle p;
    p.position = transform()->position();
    p.velocity = transform()->TransformDirection(local) * startSpeed;
    p.color = startColor;
    p.size = startSize;
    // Keeps the age / lifetime division in AgeParticles defined when the setting is zero or
    // negative.
    p.lifetime = Mathf::Max(startLifetime, 0.0001f);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    // Ageing comes before emission, so a new particle is first seen at its spawn point with age 0.
    AgeParticles(dt);
    if (emitting_) {
        time_ += dt;
        // The fraction carries over between steps: at rate 10 a step of 0.25 s adds 2.5, emits two
        // and leaves 0.5.
        emissionDebt_ += emissionRate * dt;
        while (emissionDebt_ >= 1.0f) {
            emissionDebt_ -= 1.0f;
            EmitOne();
        }
        if (time_ >= duration) {
            if (loop) {
                // Subtracting instead of zeroing keeps the overshoot, so cycles do not drift.
                time_ -= duration;
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AgeParticles(float dt) {
    const Vector3 gravity = Vector3::down() * (GRAVITY * gravityModifier * dt);
    // Removing expired particles first keeps the ratio passed to Lerp below 1.
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        p.velocity += gravity;
        p.position += p.velocity * dt;
        p.color = Color::Lerp(startColor, endColor, p.age / p.lifetime);
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, true);
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
