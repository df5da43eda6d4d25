#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Time.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/Tweening.h"

namespace OrvexGameUtils {

// Animates one value of its own object towards a target over `duration` seconds, after an optional delay,
// eased by `mode`. The component is enabled only while a tween runs, and advances per physics step, per frame
// on game time, or per frame on real time (so that it keeps moving while the game is paused).
template <class T>
class Tweener : public ComponentBase {
public:
    using Callback = std::function<void()>;

    Tweening::TweeningMode mode = Tweening::TweeningMode::Fast;
    float duration = 1.0f;
    bool fixedUpdate = true;
    // Frame mode only: real frame time, unaffected by the time scale.
    bool useUnscaledDeltaTime = false;
    float delay = 0.0f;
    bool isWaiting = false;
    // Time spent in the current tween after its delay.
    float elapsed = 0.0f;
    // elapsed / duration, 0..1.
    float nt = 0.0f;
    T startVal{};
    T endVal{};
    // Called once when the current tween reaches its end; a new tween drops it uncalled.
    Callback onEnd;

    void TweenTo(const T& targetVal, float newDuration, Callback endCallback = nullptr,
                 float startDelay = 0.0f) {
        duration = std::max(0.0f, newDuration);
        TweenTo(targetVal, std::move(endCallback), startDelay);
    }

    // From the target's current value, with the current duration.
    void TweenTo(const T& targetVal, Callback endCallback = nullptr, float startDelay = 0.0f) {
        // A tweener's initialisation stops it, so it must not run for the first time after the tween started.
        InitComponent();
        elapsed = 0.0f;
        nt = 0.0f;
        SetEnabled(true);
        endVal = targetVal;
        isWaiting = startDelay > 0.0f;
        delay = std::max(0.0f, startDelay);
        onEnd = std::move(endCallback);
        OnStart(targetVal);
    }

    void TweenFromTo(const T& fromVal, const T& toVal, float newDuration, Callback endCallback = nullptr,
                     float startDelay = 0.0f) {
        duration = std::max(0.0f, newDuration);
        TweenFromTo(fromVal, toVal, std::move(endCallback), startDelay);
    }

    // Shows fromVal at once, then tweens to toVal.
    void TweenFromTo(const T& fromVal, const T& toVal, Callback endCallback = nullptr,
                     float startDelay = 0.0f) {
        InitComponent();
        endVal = fromVal;
        Apply(1.0f);
        TweenTo(toVal, std::move(endCallback), startDelay);
    }

    // Finishes the running tween at once; nothing when idle.
    void End() {
        if (!enabled()) return;
        Apply(1.0f);
        SetEnabled(false);
        OnFinalStateApplied();
        // Taken out first: the callback may start the next tween, which sets a new one.
        Callback callback = std::move(onEnd);
        onEnd = nullptr;
        if (callback) callback();
    }

    // Jumps to val without animating and without calling onEnd.
    void ResetTo(const T& val) {
        InitComponent();
        OnStart(val);
        endVal = val;
        Apply(1.0f);
        SetEnabled(false);
        OnFinalStateApplied();
    }

    void FixedUpdate() override {
        if (fixedUpdate) UpdateAnimation(engine::Time::deltaTime());
    }

    void Update() override {
        if (fixedUpdate) return;
        UpdateAnimation(useUnscaledDeltaTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
    }

    // Writes the value for eased progress t: 0 is startVal, 1 is endVal.
    virtual void Apply(float t) = 0;
    // Captures the target's current value when a tween starts.
    virtual void OnStart(const T& targetVal) = 0;
    virtual void OnFinalStateApplied() {}

    virtual void UpdateAnimation(float dt) {
        elapsed += dt;
        if (isWaiting) {
            if (elapsed <= delay) return;
            isWaiting = false;
            elapsed -= delay;
        }
        // A zero duration ends at the first update even when that update brings no time (game time paused).
        if (elapsed > duration || duration <= 0.0f) {
            nt = 1.0f;
            elapsed = duration;
            End();
        } else {
            nt = elapsed / duration;
            Apply(Tweening::Tween(nt, mode));
        }
    }

protected:
    void OnInitComponent() override {
        ComponentBase::OnInitComponent();
        SetEnabled(false);
    }
};

}  // namespace OrvexGameUtils
