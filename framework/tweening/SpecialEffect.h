#pragma once

#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// Base of effects that start, end and reset with a strength; derived effects add the show.
class SpecialEffect : public engine::Cloneable<SpecialEffect, ComponentBase> {
public:
    bool isPlaying() const { return isPlaying_; }
    float pow() const { return pow_; }

    virtual void StartEffect(float strength) {
        pow_ = strength;
        isPlaying_ = true;
    }
    virtual void EndEffect() { isPlaying_ = false; }
    virtual void ResetEffect() { isPlaying_ = false; }
    virtual void SetStrength(float strength) { pow_ = strength; }

private:
    bool isPlaying_ = false;
    float pow_ = 0.0f;
};

}  // namespace OrvexGameUtils
