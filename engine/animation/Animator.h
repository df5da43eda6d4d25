#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"

namespace engine {

struct AnimationEvent;

// Plays a controller: parameters set by the game drive transitions between states; each layer's current
// state advances once per frame on game time (see AnimatorSystem) and fires its clip's events on the
// components of this object. Triggers stay set until a transition that tests them is taken.
class Animator : public Cloneable<Animator, Behaviour> {
public:
    // The same text always gives the same id; "" gives 0.
    static int StringToHash(std::string_view name);

    Animator() = default;
    Animator(const Animator& other);

    // Disabling keeps the states and parameters only when set; otherwise the animator starts over.
    bool keepAnimatorStateOnDisable = false;

    const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    // Binds the controller and starts over: parameters at their defaults, layers in their default states.
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int id) const;
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value);
    int GetInteger(int id) const;
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value);
    bool GetBool(int id) const;
    void SetTrigger(int id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name);
    int parameterCount() const { return static_cast<int>(graph_.parameters.size()); }

    int layerCount() const { return static_cast<int>(graph_.layers.size()); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into; an empty info outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Jumps to a state (by short name or full path) of a layer, or of the first layer that has it (-1).
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // Parameters to their defaults and layers to their default states.
    void Rebind();

    // One frame of playback; the animator system calls it with the frame's game time.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerPlayback {
        int current = -1;  // state index within the layer
        float time = 0.0f;
        int next = -1;
        float nextTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };

    const AnimatorGraph::State& StateOf(int layer, int localState) const;
    AnimatorStateInfo InfoOf(int layer, int localState, float time) const;
    float SpeedMultiplier(const AnimatorGraph::State& state) const;
    enum class Fault { NoController, NoParameter, WrongType, NoLayer, NoState, NoReceiver };

    // The value of the parameter, or null (warned once) when there is none of that type; `name` for the log.
    Value* Find(int id, AnimatorControllerParameterType type, std::string_view name = {});
    const Value* Find(int id, AnimatorControllerParameterType type, std::string_view name = {},
                      bool triggerToo = false) const;
    bool ValidLayer(int layer) const;
    bool AdvanceState(int layer, int localState, float& time, float dt);
    bool FireEvents(const AnimatorGraph::State& state, float from, float to);
    void Dispatch(const AnimationEvent& event, const AnimatorGraph::State& state);
    void EvaluateTransitions(int layer, float from, float to);
    bool Holds(const AnimatorGraph::Transition& t, const AnimatorGraph::State& source, float from,
               float to) const;
    void Take(int layer, const AnimatorGraph::Transition& t);
    void PlayState(int stateHash, int layer, float normalizedTime, std::string_view name);
    void WarnOnce(Fault fault, int key, std::string_view what) const;

    std::shared_ptr<const RuntimeAnimatorController> controller_;
    AnimatorGraph graph_;
    std::vector<Value> values_;
    std::vector<LayerPlayback> layers_;
    float speed_ = 1.0f;
    unsigned generation_ = 0;  // counts restarts, so that playback notices one made by an event handler
    mutable std::vector<std::pair<Fault, int>> warned_;
};

}  // namespace engine
