#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class Animator;

// Advances the enabled animators once per frame, after Update, on game time, in the order they were enabled.
class AnimatorSystem : public RuntimeSystem {
public:
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void OnPostUpdate() override;

private:
    std::vector<Ref<Animator>> animators_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace engine
