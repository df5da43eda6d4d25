#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/tweening/Tweener.h"

namespace OrvexGameUtils {

// Fades the volume of the audio source on its own object.
class VolumeTweener : public engine::Cloneable<VolumeTweener, Tweener<float>> {
public:
    engine::Ref<engine::AudioSource> soundSource;

    void Apply(float t) override;
    void OnStart(const float& targetVal) override;

protected:
    void OnInitComponent() override;
};

}  // namespace OrvexGameUtils
