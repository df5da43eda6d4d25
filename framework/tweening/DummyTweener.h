#pragma once

#include <functional>

#include "engine/core/Cloneable.h"
#include "framework/tweening/Tweener.h"

namespace OrvexGameUtils {

// Animates nothing itself: hands the eased progress (not a value between start and end) to onUpdate.
class DummyTweener : public engine::Cloneable<DummyTweener, Tweener<float>> {
public:
    std::function<void(float)> onUpdate;

    void Apply(float t) override {
        if (onUpdate) onUpdate(t);
    }
    void OnStart(const float& targetVal) override {}
};

}  // namespace OrvexGameUtils
