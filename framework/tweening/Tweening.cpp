/*
 * Maps normalised time to eased progress, and time of any length to repeating waves. Tween picks
 * one of the easing curves by mode. The waves build on each other: Saw feeds Tri, Tri feeds
 * FlatSaw, and FlatSaw feeds FlatSine.
 */
#include "framework/tweening/Tweening.h"

#include "engine/math/Mathf.h"

namespace OrvexGameUtils {

using engine::Mathf;

float Tweening::Tween(float t, TweeningMode mode) {
    switch (mode) {
        case TweeningMode::Linear:
            return t;
        case TweeningMode::Smooth:
            return Smooth(t);
        case TweeningMode::Slow:
            return Slow(t);
        case TweeningMode::Fast:
            return Fast(t);
        case TweeningMode::Bouncy:
            return Bouncy(t);
        case TweeningMode::SlowStop:
            return SlowStop(t);
    }
    return t;
}

float Tweening::Smooth(float t) {
    // The shift of 1.5 starts the sine at its lowest point: t = 0, 0.5 and 1 give 0, 0.5 and 1.
    return 0.5f * (Mathf::Sin(PI * (t + 1.5f)) + 1.0f);
}

float Tweening::Slow(float t) {
    return t * t;
}

float Tweening::Fast(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

float Tweening::Bouncy(float t) {
    // Four parabolas of equal steepness meet near 1. The first reaches 1 at about 0.3636; the
    // others dip to 0.75, 0.9375 and 0.984375 at the middle of their spans, and the last is back
    // at 1 when t = 1.
    if (t < 0.363636f) return 7.5625f * t * t;
    if (t < 0.727272f) {
        const float u = t - 0.545454f;
        return 0.75f + 7.5625f * u * u;
    }
    if (t < 0.90909f) {
        const float u = t - 0.818181f;
        return 0.9375f + 7.5625f * u * u;
    }
    const float u = t - 0.9545454f;
    return 0.984375f + 7.5625f * u * u;
}

float Tweening::BouncyAlt(float t) {
    return Bouncy(t);
}

float Tweening::BouncyStrong(float t) {
    return BouncyEx(t, 0.5f, 0.5f);
}

float Tweening::BouncyEx(float t, float start, float bounceOver) {
    if (t < start) return t / start;
    const float u = (t - start) / (1.0f - start);
    // The sine makes two full cycles while its factor shrinks to 0, so the curve ends on 1. With
    // start and bounceOver 0.5, t = 0.5625 gives u = 0.125 and a value of 1.4375.
    return 1.0f + (1.0f - u) * Mathf::Sin(4.0f * PI * u) * bounceOver;
}

// Covers 0.8 of the way in the first half at constant speed, then eases out: t = 0.25 gives 0.4,
// and t = 1 gives 1.
float Tweening::SlowStop(float t) {
    if (t < SLOWSTOP_START) return (t + t) * SLOWSTOP_DIST;
    const float s = Mathf::Sin((t - SLOWSTOP_START) * 2.0f * PI / 2.0f);
    return Mathf::Lerp(SLOWSTOP_DIST, 1.0f, s);
}

float Tweening::SlowStopEx(float t, float start, float dist) {
    if (t < start) return t / start * dist;
    const float s = Mathf::Sin((t - start) / (1.0f - start) * PI / 2.0f);
    return Mathf::Lerp(dist, 1.0f, s);
}

float Tweening::Saw(float t, float cycle) {
    // cycle must not be 0, as it is the divisor here and for the waves built on this one.
    return Mathf::Repeat(t, cycle) / cycle;
}

float Tweening::Tri(float t, float cycle) {
    const float u = Saw(t, cycle);
    return u <= 0.5f ? 2.0f * u : 2.0f * (1.0f - u);
}

float Tweening::FlatSaw(float t, float cycle, float peakScale) {
    // Stretching the triangle past 0..1 and clamping it makes flat stretches at both ends. With
    // peakScale 1, triangle values up to 1/3 give 0 and those from 2/3 give 1.
    return Mathf::Clamp01((2.0f * peakScale + 1.0f) * Tri(t, cycle) - peakScale);
}

float Tweening::FlatSine(float t, float cycle, float peakScale) {
    return 0.5f * (Mathf::Sin(PI * (FlatSaw(t, cycle, peakScale) - 0.5f)) + 1.0f);
}

float Tweening::SineCycle(float t, float cycle) {
    return 0.5f + 0.5f * Mathf::Sin(2.0f * PI * Saw(t, cycle));
}

}  // namespace OrvexGameUtils
