#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorCondition.h"
#include "engine/animation/AnimatorControllerParameter.h"

namespace engine {

class AnimationClip;
class RuntimeAnimatorController;
struct AnimatorStateTransition;

// A controller as an animator runs it: names hashed, clips resolved through overrides, parameters of
// conditions looked up once. Content faults are logged while binding and the faulty parts left out, so
// playback never has to check them.
class AnimatorGraph {
public:
    struct Parameter {
        int hash;
        AnimatorControllerParameterType type;
        float defaultFloat;
        int defaultInt;
        bool defaultBool;
    };
    struct Condition {
        int parameter;  // index into parameters
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int destination;
        int firstCondition;
        int conditionCount;
        bool hasExitTime;
        float exitTime;
        float duration;
        float offset;
        bool canTransitionToSelf;
    };
    struct State {
        int shortNameHash;
        int fullPathHash;
        int tagHash;
        const AnimationClip* clip;  // may be null
        float length;
        bool loop;
        float speed;
        int speedParameter;  // -1 for none
        int firstTransition;
        int transitionCount;
    };
    struct Layer {
        std::string name;
        int firstState;
        int stateCount;
        int defaultState;  // -1 for a layer without states
        int firstAnyTransition;
        int anyTransitionCount;
    };

    void Bind(const RuntimeAnimatorController& controller);
    void Clear();

    int FindParameter(int hash) const;
    int FindState(int layer, int hash) const;  // local index, -1 when absent

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<State> states;  // all layers, each layer's states together
    std::vector<Transition> transitions;
    std::vector<Condition> conditions;

private:
    void BindParameters(const RuntimeAnimatorController& controller);
    void BindLayer(const RuntimeAnimatorController& controller, int layerIndex);
    bool BindTransition(const std::string& where, const AnimatorStateTransition& transition, int stateCount);
    bool ConditionFits(const std::string& where, const AnimatorCondition& condition, Condition& bound) const;

    std::string controllerName_;
};

}  // namespace engine
