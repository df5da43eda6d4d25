#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// An effect of many short-lived points, simulated headless so that a renderer only has to draw the live
// particles. Emission spreads particles over a cone around the object's forward axis.
class ParticleSystem : public Cloneable<ParticleSystem, Behaviour> {
public:
    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;
        Color color;
        float size = 1.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // Settings.
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();  // colour at the end of a particle's life
    float gravityModifier = 0.0f;     // times the standard 9.81 downwards
    float emissionRate = 10.0f;       // particles per second while emitting
    int burstCount = 0;               // particles emitted at once when playing starts
    int maxParticles = 1000;
    float coneAngle = 25.0f;  // degrees off forward
    bool useUnscaledTime = false;

    ParticleSystem() = default;
    // A copy keeps the settings and starts with no particles.
    ParticleSystem(const ParticleSystem& other);

    // Play, Stop and Clear reach the particle systems of the children too unless told otherwise.
    void Play(bool withChildren = true);
    // Ends emission; live particles fade out unless clear.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    // True from Play until stopped or, once a non-looping cycle ended, until its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    // Advances the simulation by dt seconds (Update does so with the frame time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F fn);
    void EmitOne();
    void AgeParticles(float dt);

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f;
    unsigned emittedTotal_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace engine
