#pragma once

#include "engine/math/Color.h"
#include "framework/tweening/Tweener.h"

namespace OrvexGameUtils {

// Base of the colour tweeners: which channels a tween drives, and alpha-only shortcuts. The alpha shortcuts
// leave the tweener in alpha-only mode; a later full-colour tween calls SetToFullColor first.
class ColorTweener : public Tweener<engine::Color> {
public:
    bool affectRGB = true;
    bool affectAlpha = true;

    void SetToAlphaOnly();
    void SetToRGBOnly();
    void SetToFullColor();
    // Red, green and blue from targetColor when affectRGB, alpha when affectAlpha; the rest from curColor.
    engine::Color FilterColor(const engine::Color& curColor, const engine::Color& targetColor) const;

    void TweenAlphaTo(float targetAlpha, float newDuration, Callback endCallback = nullptr,
                      float startDelay = 0.0f);
    void TweenAlphaTo(float targetAlpha, Callback endCallback = nullptr, float startDelay = 0.0f);
    void TweenAlphaFromTo(float startAlpha, float endAlpha, float newDuration, Callback endCallback = nullptr,
                          float startDelay = 0.0f);
    void TweenAlphaFromTo(float startAlpha, float endAlpha, Callback endCallback = nullptr,
                          float startDelay = 0.0f);
    void ResetAlphaTo(float alpha);

private:
    static engine::Color White(float alpha) { return {1.0f, 1.0f, 1.0f, alpha}; }
};

}  // namespace OrvexGameUtils
