#include "engine/animation/AnimatorSystem.h"


#include "engine/animation/Animator.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator* animator) {
    animators_.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    for (Ref<Animator>& ref : animators_) {
        if (ref.id() != animator->instanceId()) continue;
        ref.Reset();
        holes_ = true;
        break;
    }
    if (!iterating_ && holes_) std::erase_if(animators_, [](const Ref<Animator>& r) { return !r.IsSet(); });
    if (!iterating_) holes_ = false;
}

void AnimatorSystem::OnPostUpdate() {
    const float dt = Time::deltaTime();
    iterating_ = true;
    // Animators enabled by an event are first advanced next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].Get();
        if (!animator || !animator->isActiveAndEnabled()) continue;
        // A failing event handler loses the rest of its animator's frame, never the others'.
        GuardedCall([&] { animator->Advance(dt); });
    }
    iterating_ = false;
    if (holes_) std::erase_if(animators_, [](const Ref<Animator>& r) { return !r.IsSet(); });
    holes_ = false;
}

}  // namespace engine
