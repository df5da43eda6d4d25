#pragma once

#include <array>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/ComponentBase.h"

namespace engine {
class Animator;
struct AnimatorStateInfo;
}

namespace Stackfall {

// Poses a skin's joints in code from what its animator plays, once per frame after the animators have
// advanced: the clips carry only time and events, so this is where a run swings legs and arms, carrying
// leans forward under the load, a knock-down falls flat and a celebration jumps with raised arms. During a
// cross-fade the current and next states' poses are blended by the fade's progress. Allocates nothing.
class RacerPose : public engine::Cloneable<RacerPose, OrvexGameUtils::ComponentBase> {
public:
    enum Joint {
        HIPS,
        TORSO,
        HEAD,
        UPPER_ARM_L,
        LOWER_ARM_L,
        UPPER_ARM_R,
        LOWER_ARM_R,
        UPPER_LEG_L,
        LOWER_LEG_L,
        UPPER_LEG_R,
        LOWER_LEG_R,
        JOINT_COUNT
    };

    // Joint angles in degrees (a positive pitch turns forward and down), and the hips' rise above rest.
    struct Pose {
        float hipsLift = 0.0f;
        float hipsPitch = 0.0f;
        float torsoPitch = 0.0f;
        float torsoYaw = 0.0f;
        float headPitch = 0.0f;
        std::array<float, 2> armPitch{};  // left, right
        std::array<float, 2> armRaise{};  // outwards, away from the body
        std::array<float, 2> elbow{};     // bend, forearm forwards
        std::array<float, 2> legPitch{};
        std::array<float, 2> knee{};  // bend, shin backwards

        static Pose Lerp(const Pose& a, const Pose& b, float t);
    };

    std::array<engine::Ref<engine::Transform>, JOINT_COUNT> joints;
    // The hips' local position at rest; the pose lifts from there.
    engine::Vector3 hipsRest;

    // The pose of a state (by short-name hash) at a normalized time; idle for a state it does not know.
    static Pose PoseOf(int stateHash, float normalizedTime);
    // Poses the joints from the animator now.
    void ApplyFromAnimator();
    void Apply(const Pose& pose);
    const Pose& lastPose() const { return lastPose_; }

    void LateUpdate() override;

protected:
    void OnInitComponent() override;

private:
    float FadeWeight(const engine::AnimatorStateInfo& next);

    engine::Ref<engine::Animator> animator_;
    int fadingTo_ = 0;
    float fadeElapsed_ = 0.0f;
    Pose lastPose_;
};

}  // namespace Stackfall
