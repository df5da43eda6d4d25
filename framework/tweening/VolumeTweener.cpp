/*
 * Blends linearly from the volume read when a tween starts to endVal.
 */
#include "framework/tweening/VolumeTweener.h"

#include "engine/math/Mathf.h"

namespace OrvexGameUtils {

void VolumeTweener::OnInitComponent() {
    Tweener::OnInitComponent();
    soundSource = GetComponent<engine::AudioSource>();
}

void VolumeTweener::OnStart(const float& targetVal) {
    if (engine::AudioSource* source = soundSource.Get()) startVal = source->volume();
}

void VolumeTweener::Apply(float t) {
    engine::AudioSource* source = soundSource.Get();
    if (!source) return;
    // Clamping t keeps the volume between startVal and endVal even if a curve overshoots; endVal
    // itself is not limited here.
    source->SetVolume(startVal + (endVal - startVal) * engine::Mathf::Clamp01(t));
}

}  // namespace OrvexGameUtils
