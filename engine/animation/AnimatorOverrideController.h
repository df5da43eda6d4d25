#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/RuntimeAnimatorController.h"

namespace engine {

// A controller whose clips are replaced by others (a model's own run cycle, with its own length and
// footstep events); the state machine stays the controller's. Animators bind it when it is set on them, so
// overrides changed later reach an animator when it is set again.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Replaces the controller's clip of that name wherever it plays; none restores it. False (and
    // logged) when the controller has no clip of that name.
    bool SetOverride(std::string_view originalClipName, std::shared_ptr<const AnimationClip> replacement);
    std::shared_ptr<const AnimationClip> GetOverride(std::string_view originalClipName) const;

    const AnimatorController* animatorController() const override { return controller_.get(); }
    const AnimationClip* ResolveClip(const AnimationClip* original) const override;

private:
    const AnimationClip* FindOriginal(std::string_view clipName) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::pair<const AnimationClip*, std::shared_ptr<const AnimationClip>>> overrides_;
};

}  // namespace engine
