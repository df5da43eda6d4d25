/*
 * Advances a phase on unscaled time and repaints the whole ring from it. A dot's alpha follows
 * from the phase, its index and the dot count alone, so restarting the phase restarts the pattern.
 */
#include "game/ads/LoadingSpinner.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Stackfall::UI {

void LoadingSpinner::OnEnable() {
    phase_ = 0.0f;
    Paint();
}

void LoadingSpinner::Update() {
    // The phase wraps at one full turn; a zero or negative secondsPerTurn holds the head still and
    // avoids the division.
    if (secondsPerTurn > 0.0f)
        phase_ = std::fmod(phase_ + engine::Time::unscaledDeltaTime() / secondsPerTurn, 1.0f);
    Paint();
}

float LoadingSpinner::DotAlpha(int index, int count, float phase) const {
    if (count <= 0) return 1.0f;
    const float head = phase * static_cast<float>(count);
    // How far the dot lies behind the head, in dots, wrapping round the ring.
    float behind =
        std::fmod(head - static_cast<float>(index) + static_cast<float>(count), static_cast<float>(count));
    const float t = behind / static_cast<float>(count);
    // With four dots, phase 0.5 and tailAlpha 0.2 the head is at 2: dot 2 gets 1.0, dot 1 (one
    // behind) 0.8 and dot 3 (three behind) 0.4.
    return 1.0f + (tailAlpha - 1.0f) * t;
}

void LoadingSpinner::Paint() {
    const int count = static_cast<int>(dots.size());
    for (int i = 0; i < count; ++i) {
        engine::Graphic* dot = dots[i].Get();
        if (!dot) continue;
        engine::Color color = dot->color();
        color.a = DotAlpha(i, count, phase_);
        dot->SetColor(color);
    }
}

}  // namespace Stackfall::UI
