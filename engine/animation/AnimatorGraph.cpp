/*
 * Flattens a controller into arrays that refer to each other by index. Bind empties the graph,
 * takes in the parameters, then appends layer after layer; a layer owns a run of states, a state a
 * run of transitions, and a transition a run of conditions, each given as first index and count.
 * The runs rely on append order, so nothing may be inserted between the entries of one owner.
 * BindTransition and ConditionFits decide what gets in, and a rejected transition adds nothing to
 * the arrays.
 */
#include "engine/animation/AnimatorGraph.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Equality tests are for Int alone: a Float parameter tested with Equals costs its transition. The
// final return covers mode values outside the enumeration.
bool ModeFitsType(Mode mode, Type type) {
    switch (mode) {
        case Mode::If:
        case Mode::IfNot:
            return type == Type::Bool || type == Type::Trigger;
        case Mode::Greater:
        case Mode::Less:
            return type == Type::Float || type == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual:
            return type == Type::Int;
    }
    return false;
}

}  // namespace

void AnimatorGraph::Clear() {
    parameters.clear();
    layers.clear();
    states.clear();
    transitions.clear();
    conditions.clear();
}

void AnimatorGraph::Bind(const RuntimeAnimatorController& controller) {
    Clear();
    controllerName_ = controller.name;
    const AnimatorController* source = controller.animatorController();
    if (!source) {
        Log::Error("Animator controller [{0}] has no state machine\n", controller.name);
        return;
    }
    // Parameters come first because the layers look them up by hash for speeds and conditions; the
    // other way round every such lookup would fail.
    BindParameters(controller);
    for (size_t i = 0; i < source->layers.size(); ++i) BindLayer(controller, static_cast<int>(i));
}

void AnimatorGraph::BindParameters(const RuntimeAnimatorController& controller) {
    for (const AnimatorControllerParameter& p : controller.animatorController()->parameters) {
        const int hash = Animator::StringToHash(p.name);
        // The lookup runs on hashes, so a different name with an equal hash is dropped as a
        // duplicate too.
        if (hash == 0 || FindParameter(hash) >= 0) {
            Log::Error(
                "Animator controller [{0}] has parameter [{1}] twice or unnamed; the first one counts\n",
                controllerName_, p.name);
            continue;
        }
        parameters.push_back({hash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
}

void AnimatorGraph::BindLayer(const RuntimeAnimatorController& controller, int layerIndex) {
    const AnimatorControllerLayer& source =
        controller.animatorController()->layers[static_cast<size_t>(layerIndex)];
    const int stateCount = static_cast<int>(source.states.size());
    // firstState is taken before this layer's states are appended. If layer 0 has 3 states, layer
    // 1 starts at 3 and its local state 1 is states[4]. Default state and transition destinations
    // stay local to the layer.
    Layer layer{source.name, static_cast<int>(states.size()), stateCount, -1, 0, 0};
    if (stateCount > 0) {
        layer.defaultState = source.defaultState;
        if (layer.defaultState < 0 || layer.defaultState >= stateCount) {
            Log::Error(
                "Layer [{0}] of animator controller [{1}] has default state {2} of {3}; the first plays\n",
                source.name, controllerName_, source.defaultState, stateCount);
            layer.defaultState = 0;
        }
    }
    for (const AnimatorState& s : source.states) {
        const std::string where = "state [" + source.name + "." + s.name + "] of [" + controllerName_ + "]";
        const AnimationClip* clip = controller.ResolveClip(s.motion.get());
        float length = clip ? clip->length : 1.0f;
        // Written as a negation so that NaN is caught along with zero and negative lengths. A
        // missing clip already has length 1, so clip is not null inside the branch.
        if (!(length > 0.0f)) {
            Log::Error("Clip [{0}] of {1} has length {2}; it plays as 1 s\n", clip->name, where, length);
            length = 1.0f;
        }
        int speedParameter = -1;
        if (!s.speedParameter.empty()) {
            speedParameter = FindParameter(Animator::StringToHash(s.speedParameter));
            // The sign test must come first, as -1 would index out of range. On failure the state
            // still binds and simply has no speed parameter.
            if (speedParameter < 0 || parameters[static_cast<size_t>(speedParameter)].type != Type::Float) {
                Log::Error("Speed parameter [{0}] of {1} is not a float parameter\n", s.speedParameter,
                           where);
                speedParameter = -1;
            }
        }
        // The clip is a raw pointer and does not keep the clip alive. The transition run starts at
        // the current end of the array with count 0 and grows below.
        State state{Animator::StringToHash(s.name),
                    Animator::StringToHash(source.name + "." + s.name),
                    Animator::StringToHash(s.tag),
                    clip,
                    length,
                    clip && clip->loop,
                    s.speed,
                    speedParameter,
                    static_cast<int>(transitions.size()),
                    0};
        for (const AnimatorStateTransition& t : s.transitions) {
            // Counting only what was bound keeps the run exact: with 3 transitions and the second
            // rejected, the count is 2 and the two lie side by side.
            if (BindTransition(where, t, stateCount)) ++state.transitionCount;
        }
        states.push_back(state);
    }
    // Any-state transitions follow those of all the layer's states, so the start can be read only
    // after the state loop.
    layer.firstAnyTransition = static_cast<int>(transitions.size());
    const std::string where = "any state of layer [" + source.name + "] of [" + controllerName_ + "]";
    for (const AnimatorStateTransition& t : source.anyStateTransitions) {
        if (BindTransition(where, t, stateCount)) ++layer.anyTransitionCount;
    }
    layers.push_back(layer);
}

// Returns whether t was appended; the caller counts on that. In a layer without states no
// destination is in range, so its any-state transitions are all left out.
bool AnimatorGraph::BindTransition(const std::string& where, const AnimatorStateTransition& t,
                                   int stateCount) {
    if (t.destinationState < 0 || t.destinationState >= stateCount) {
        Log::Error("A transition of {0} leads to state {1} of {2}; it is left out\n", where,
                   t.destinationState, stateCount);
        return false;
    }
    if (t.conditions.empty() && !t.hasExitTime) {
        Log::Error("A transition of {0} has neither conditions nor an exit time; it is left out\n", where);
        return false;
    }
    // Remembers where this transition's conditions begin. With 5 stored already and two to add,
    // the run is first 5, count 2; if the second is rejected, the array shrinks back to 5 so that
    // no orphan is left.
    const size_t firstCondition = conditions.size();
    for (const AnimatorCondition& c : t.conditions) {
        Condition bound{};
        if (!ConditionFits(where, c, bound)) {
            conditions.resize(firstCondition);
            return false;
        }
        conditions.push_back(bound);
    }
    transitions.push_back({t.destinationState, static_cast<int>(firstCondition),
                           static_cast<int>(conditions.size() - firstCondition), t.hasExitTime, t.exitTime,
                           t.duration, t.offset, t.canTransitionToSelf});
    return true;
}

// Swaps the parameter's name for its index; bound is written only on success.
bool AnimatorGraph::ConditionFits(const std::string& where, const AnimatorCondition& c,
                                  Condition& bound) const {
    const int parameter = FindParameter(Animator::StringToHash(c.parameter));
    if (parameter < 0) {
        Log::Error("A transition of {0} tests unknown parameter [{1}]; it is left out\n", where, c.parameter);
        return false;
    }
    if (!ModeFitsType(c.mode, parameters[static_cast<size_t>(parameter)].type)) {
        Log::Error(
            "A transition of {0} tests parameter [{1}] in a way its type does not allow; it is left out\n",
            where, c.parameter);
        return false;
    }
    bound = {parameter, c.mode, c.threshold};
    return true;
}

int AnimatorGraph::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

// Matches either the state's own name or "Layer.State", and the first hit wins. The result counts
// from the layer's firstState, so add that before indexing states.
int AnimatorGraph::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const Layer& l = layers[static_cast<size_t>(layer)];
    for (int i = 0; i < l.stateCount; ++i) {
        const State& s = states[static_cast<size_t>(l.firstState + i)];
        if (s.shortNameHash == hash || s.fullPathHash == hash) return i;
    }
    return -1;
}

}  // namespace engine
