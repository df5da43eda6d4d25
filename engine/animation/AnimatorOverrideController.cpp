/*
 * Keeps a list of clip replacements keyed by the address of the controller's own clip. Names serve
 * only to find that clip through FindOriginal; ResolveClip, which binding calls, compares pointers
 * alone.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {}

// Without a controller nothing is found, so SetOverride fails. Of several clips with one name, the
// first is meant.
const AnimationClip* AnimatorOverrideController::FindOriginal(std::string_view clipName) const {
    if (!controller_) return nullptr;
    for (const AnimationClip* clip : controller_->animationClips()) {
        if (clip->name == clipName) return clip;
    }
    return nullptr;
}

bool AnimatorOverrideController::SetOverride(std::string_view originalClipName,
                                             std::shared_ptr<const AnimationClip> replacement) {
    const AnimationClip* original = FindOriginal(originalClipName);
    if (!original) {
        Log::Error("Override controller [{0}] has no clip [{1}] to replace\n", name, originalClipName);
        return false;
    }
    // Removing the old entry first keeps at most one per original, and is all that a null
    // replacement needs to restore it.
    std::erase_if(overrides_, [&](const auto& entry) { return entry.first == original; });
    if (replacement) overrides_.emplace_back(original, std::move(replacement));
    return true;
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::GetOverride(
    std::string_view originalClipName) const {
    // An unknown name gives null, which matches no entry because SetOverride stores only clips it
    // found.
    const AnimationClip* original = FindOriginal(originalClipName);
    for (const auto& entry : overrides_) {
        if (entry.first == original) return entry.second;
    }
    return nullptr;
}

// Looks up one step only: with A replaced by B and B by C, A plays B. A null original comes back
// as null.
const AnimationClip* AnimatorOverrideController::ResolveClip(const AnimationClip* original) const {
    for (const auto& entry : overrides_) {
        if (entry.first == original) return entry.second.get();
    }
    return original;
}

}  // namespace engine
