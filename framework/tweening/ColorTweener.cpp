/*
 * Turns alpha-only requests into colour tweens. The shortcuts set the channel flags, then pass a
 * white colour carrying the alpha to the base tweener; FilterColor later applies the flags when a
 * derived tweener writes its colour.
 */
#include "framework/tweening/ColorTweener.h"

#include <utility>

namespace OrvexGameUtils {

void ColorTweener::SetToAlphaOnly() {
    affectRGB = false;
    affectAlpha = true;
}

void ColorTweener::SetToRGBOnly() {
    affectRGB = true;
    affectAlpha = false;
}

void ColorTweener::SetToFullColor() {
    affectRGB = true;
    affectAlpha = true;
}

// In alpha-only mode, a current (0.2, 0.4, 0.6, 1) and a target (1, 1, 1, 0.5) give (0.2, 0.4,
// 0.6, 0.5). With both flags off the current colour comes back unchanged.
engine::Color ColorTweener::FilterColor(const engine::Color& curColor,
                                        const engine::Color& targetColor) const {
    const engine::Color& rgb = affectRGB ? targetColor : curColor;
    const float alpha = affectAlpha ? targetColor.a : curColor.a;
    return {rgb.r, rgb.g, rgb.b, alpha};
}

void ColorTweener::TweenAlphaTo(float targetAlpha, float newDuration, Callback endCallback,
                                float startDelay) {
    // The mode is set before the tween is started, so that no step of it can write the white
    // filler into the colour channels.
    SetToAlphaOnly();
    TweenTo(White(targetAlpha), newDuration, std::move(endCallback), startDelay);
}

void ColorTweener::TweenAlphaTo(float targetAlpha, Callback endCallback, float startDelay) {
    SetToAlphaOnly();
    TweenTo(White(targetAlpha), std::move(endCallback), startDelay);
}

void ColorTweener::TweenAlphaFromTo(float startAlpha, float endAlpha, float newDuration, Callback endCallback,
                                    float startDelay) {
    SetToAlphaOnly();
    TweenFromTo(White(startAlpha), White(endAlpha), newDuration, std::move(endCallback), startDelay);
}

void ColorTweener::TweenAlphaFromTo(float startAlpha, float endAlpha, Callback endCallback,
                                    float startDelay) {
    SetToAlphaOnly();
    TweenFromTo(White(startAlpha), White(endAlpha), std::move(endCallback), startDelay);
}

void ColorTweener::ResetAlphaTo(float alpha) {
    SetToAlphaOnly();
    // White is again only a carrier for alpha; the flags set above keep it out of red, green and
    // blue.
    ResetTo(White(alpha));
}

}  // namespace OrvexGameUtils
