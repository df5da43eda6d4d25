#pragma once

#include <initializer_list>
#include <vector>

#include "engine/animation/Keyframe.h"

namespace engine {

// A value over time through keys joined by cubic Hermite segments; before the first key and after the last
// the curve holds the end value. An empty curve reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both keys, so the value eases out of the first and into the second.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // Allocates nothing.
    float Evaluate(float time) const;

    // Keeps the keys ordered by time; returns the new key's index, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    void MoveKey(int index, const Keyframe& key);
    void SetKeys(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[index]; }

private:
    void SortKeys();

    std::vector<Keyframe> keys_;
};

}  // namespace engine
