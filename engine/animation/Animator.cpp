/*
 * Plays a controller's graph: holds the parameter values, advances the layers and fires clip
 * events. Setting a controller binds it into graph_, and Rebind then sizes values_ and layers_ to
 * match, so graph indexes work in both. For each layer, Advance moves the state's time and fires
 * the events in the span just covered, then either continues a fade or tests transitions against
 * that span. Event handlers run in the middle of this and may call Play or Rebind, so the loop
 * compares generation_ after each step and stops when it has changed.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

}  // namespace

// FNV-1a: stable across platforms and runs, unlike std::hash.
int Animator::StringToHash(std::string_view name) {
    if (name.empty()) return 0;
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give another hash for the same text.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

Animator::Animator(const Animator& other)
    : Cloneable(other), keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable), speed_(other.speed_) {
    // The copy shares the controller but starts over: parameter values, playback positions and the
    // list of warnings already given are not taken from the source.
    SetRuntimeAnimatorController(other.controller_);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    if (controller_) {
        graph_.Bind(*controller_);
    } else {
        graph_.Clear();
    }
    Rebind();
}

void Animator::Rebind() {
    // Counted first, so an Advance further up the call stack sees that its layer state has been
    // replaced.
    ++generation_;
    values_.assign(graph_.parameters.size(), Value{});
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorGraph::Parameter& p = graph_.parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    layers_.assign(graph_.layers.size(), LayerPlayback{});
    // Time starts at 0 with no fade. A layer whose default state is negative stays idle, because
    // Advance skips it.
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i].current = graph_.layers[i].defaultState;
}

// ---- Parameters ----

void Animator::WarnOnce(Fault fault, int key, std::string_view what) const {
    // One warning per fault and key for the life of this animator; Rebind does not clear the list.
    if (std::find(warned_.begin(), warned_.end(), std::pair(fault, key)) != warned_.end()) return;
    warned_.emplace_back(fault, key);
    // Indexed by Fault, so the order must match the enum.
    static constexpr const char* FORMATS[] = {
        "Animator [{0}] has no controller\n",
        "Animator [{0}] has no parameter [{1}]\n",
        "Animator [{0}]: parameter [{1}] is of another type\n",
        "Animator [{0}] has no layer {1}\n",
        "Animator [{0}] has no state [{1}] to play\n",
        "Animation event [{1}] on [{0}] has no receiver\n",
    };
    Log::Warning(FORMATS[static_cast<int>(fault)], gameObject() ? gameObject()->name() : std::string("?"),
                 what);
}

const Animator::Value* Animator::Find(int id, Type type, std::string_view name, bool triggerToo) const {
    if (!controller_) {
        WarnOnce(Fault::NoController, 0, {});
        return nullptr;
    }
    // Without a name, the log shows the id, such as "#42". The string is a local here because
    // WarnOnce receives only a view of it.
    const std::string label = name.empty() ? std::string("#").append(std::to_string(id)) : std::string();
    const int index = graph_.FindParameter(id);
    if (index < 0) {
        WarnOnce(Fault::NoParameter, id, name.empty() ? std::string_view(label) : name);
        return nullptr;
    }
    const Type actual = graph_.parameters[static_cast<size_t>(index)].type;
    // The exception lets GetBool read a trigger; the setters leave triggerToo false, so SetBool on
    // a trigger is refused with a warning.
    if (actual != type && !(triggerToo && actual == Type::Trigger)) {
        WarnOnce(Fault::WrongType, id, name.empty() ? std::string_view(label) : name);
        return nullptr;
    }
    return &values_[static_cast<size_t>(index)];
}

Animator::Value* Animator::Find(int id, Type type, std::string_view name) {
    // Casting const away is valid because this overload is called on a non-const Animator, which
    // owns values_.
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(id, type, name));
}

void Animator::SetFloat(int id, float value) {
    if (Value* v = Find(id, Type::Float)) v->f = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(StringToHash(name), Type::Float, name)) v->f = value;
}
float Animator::GetFloat(int id) const {
    const Value* v = Find(id, Type::Float);
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = Find(id, Type::Int)) v->i = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(StringToHash(name), Type::Int, name)) v->i = value;
}
int Animator::GetInteger(int id) const {
    const Value* v = Find(id, Type::Int);
    return v ? v->i : 0;
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = Find(id, Type::Bool)) v->b = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(StringToHash(name), Type::Bool, name)) v->b = value;
}
bool Animator::GetBool(int id) const {
    const Value* v = Find(id, Type::Bool, {}, true);
    return v && v->b;
}
void Animator::SetTrigger(int id) {
    if (Value* v = Find(id, Type::Trigger)) v->b = true;
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(StringToHash(name), Type::Trigger, name)) v->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id, Type::Trigger)) v->b = false;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(StringToHash(name), Type::Trigger, name)) v->b = false;
}

// ---- States ----

bool Animator::ValidLayer(int layer) const {
    // A layer without a current state is refused silently, as is a call with no controller; only
    // an index out of range on a bound controller is logged.
    if (layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].current >= 0) return true;
    if (controller_ && (layer < 0 || layer >= layerCount())) {
        WarnOnce(Fault::NoLayer, layer, std::to_string(layer));
    }
    return false;
}

const AnimatorGraph::State& Animator::StateOf(int layer, int localState) const {
    // State indexes in playback are local to the layer: with firstState 4, local state 2 is
    // states[6].
    return graph_
        .states[static_cast<size_t>(graph_.layers[static_cast<size_t>(layer)].firstState + localState)];
}

float Animator::SpeedMultiplier(const AnimatorGraph::State& state) const {
    // A negative index means that the state has no speed parameter, so its speed is left unscaled.
    return state.speedParameter < 0 ? 1.0f : values_[static_cast<size_t>(state.speedParameter)].f;
}

AnimatorStateInfo Animator::InfoOf(int layer, int localState, float time) const {
    const AnimatorGraph::State& s = StateOf(layer, localState);
    AnimatorStateInfo info;
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = time;
    info.length = s.length;
    info.speed = s.speed;
    info.speedMultiplier = SpeedMultiplier(s);
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    const LayerPlayback& l = layers_[static_cast<size_t>(layer)];
    return InfoOf(layer, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    const LayerPlayback& l = layers_[static_cast<size_t>(layer)];
    return l.next < 0 ? AnimatorStateInfo{} : InfoOf(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer) && layers_[static_cast<size_t>(layer)].next >= 0;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    PlayState(stateHash, layer, normalizedTime, {});
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(StringToHash(stateName), layer, normalizedTime, stateName);
}

void Animator::PlayState(int stateHash, int layer, float normalizedTime, std::string_view name) {
    for (int l = 0; l < layerCount(); ++l) {
        // A negative layer searches them in order and stops at the first that has the state.
        if (layer >= 0 && l != layer) continue;
        const int state = graph_.FindState(l, stateHash);
        if (state < 0) continue;
        ++generation_;
        // Replacing the whole struct also drops a fade in progress, since next goes back to -1.
        layers_[static_cast<size_t>(l)] = LayerPlayback{state, normalizedTime};
        return;
    }
    // Reached also when the layer is past the last one. Playback and generation_ are untouched, so
    // a failed Play changes nothing.
    WarnOnce(Fault::NoState, stateHash, name.empty() ? std::string("#").append(std::to_string(stateHash)) : std::string(name));
}

// ---- Playback ----

void Animator::Advance(float dt) {
    const unsigned generation = generation_;
    for (int layer = 0; layer < layerCount(); ++layer) {
        LayerPlayback& l = layers_[static_cast<size_t>(layer)];
        if (l.current < 0) continue;
        // Saved before AdvanceState moves l.time through its reference; the transitions below need
        // both ends of the span.
        const float from = l.time;
        // After a restart the remaining layers are skipped too, and they resume with the next
        // frame.
        if (!AdvanceState(layer, l.current, l.time, dt) || generation != generation_) return;
        if (l.next >= 0) {
            if (!AdvanceState(layer, l.next, l.nextTime, dt) || generation != generation_) return;
            // Fades run on the animator's speed, not the state's: at speed 2 with dt 0.05, a fade
            // of 0.25 gains 0.1 a frame and ends on the third.
            l.fadeElapsed += dt * speed_;
            // The incoming state keeps the time it gained while fading in, so it does not jump
            // when it becomes current.
            if (l.fadeElapsed >= l.fadeDuration) l = LayerPlayback{l.next, l.nextTime};
            // No transition is tested during a fade, so a fade can be cut short only by Play or a
            // rebind.
            continue;
        }
        EvaluateTransitions(layer, from, l.time);
    }
}

// False when an event handler restarted or stopped the animator.
bool Animator::AdvanceState(int layer, int localState, float& time, float dt) {
    const AnimatorGraph::State& state = StateOf(layer, localState);
    const float from = time;
    // Seconds become a fraction of the state's length: 0.5 s of a 2 s state adds 0.25 at normal
    // speeds. The time is not wrapped, so a looping state in its third pass reads between 2 and 3.
    time += dt * speed_ * state.speed * SpeedMultiplier(state) / state.length;
    // Events fire only on forward movement; a paused or reversed state has none.
    if (!state.clip || !(time > from)) return true;
    return FireEvents(state, from, time);
}

// Events whose time falls in [from, to), in time order; each at most once per frame, however far it went.
bool Animator::FireEvents(const AnimatorGraph::State& state, float from, float to) {
    const std::vector<AnimationEvent>& events = state.clip->events();
    if (events.empty()) return true;
    const unsigned generation = generation_;
    auto fire = [&](const AnimationEvent& e) {
        Dispatch(e, state);
        // A handler may disable the animator without a restart when keepAnimatorStateOnDisable is
        // set, so generation_ alone would miss it. Stopping at once also matters because a new
        // controller rebinds the graph that state refers to.
        return generation == generation_ && isActiveAndEnabled();
    };
    // A looping state that covers a full pass or more fires its whole list once. A state that does
    // not loop compares event times directly, so nothing repeats once its time has gone past them.
    if (!state.loop || to - from >= 1.0f) {
        for (const AnimationEvent& e : events) {
            const bool inWindow = !state.loop ? (e.normalizedTime >= from && e.normalizedTime < to) : true;
            if (inWindow && !fire(e)) return false;
        }
        return true;
    }
    // A span shorter than one pass touches at most two loops. From 0.9 to 1.2, the first round
    // fires an event at 0.95 and the second fires one at 0.1, as 1.1, which keeps them in playback
    // order.
    const float loop = std::floor(from);
    for (float k : {loop, loop + 1.0f}) {
        for (const AnimationEvent& e : events) {
            const float t = k + e.normalizedTime;
            if (t >= from && t < to && !fire(e)) return false;
        }
    }
    return true;
}

void Animator::Dispatch(const AnimationEvent& event, const AnimatorGraph::State& state) {
    bool received = false;
    const auto& components = gameObject()->components();
    // By index: a handler may add components.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component)) {
            // The call stands left of || so that each receiver gets the event; the other way
            // round, the first success would skip the rest.
            received = receiver->animationEvents().Dispatch(*component, event) || received;
        }
    }
    if (!received) {
        // Keyed by function name alone, so a second clip calling the same unanswered function is
        // not logged.
        WarnOnce(Fault::NoReceiver, StringToHash(event.functionName),
                 state.clip->name + "." + event.functionName);
    }
}

void Animator::EvaluateTransitions(int layer, float from, float to) {
    const LayerPlayback& l = layers_[static_cast<size_t>(layer)];
    const AnimatorGraph::Layer& g = graph_.layers[static_cast<size_t>(layer)];
    const AnimatorGraph::State& source = StateOf(layer, l.current);
    // Transitions from any state come before the state's own, and in both lists the first that
    // holds wins.
    for (int i = 0; i < g.anyTransitionCount; ++i) {
        const AnimatorGraph::Transition& t =
            graph_.transitions[static_cast<size_t>(g.firstAnyTransition + i)];
        // Without this, a condition that stays true would restart the current state again and
        // again.
        if (t.destination == l.current && !t.canTransitionToSelf) continue;
        if (Holds(t, source, from, to)) return Take(layer, t);
    }
    for (int i = 0; i < source.transitionCount; ++i) {
        const AnimatorGraph::Transition& t =
            graph_.transitions[static_cast<size_t>(source.firstTransition + i)];
        if (Holds(t, source, from, to)) return Take(layer, t);
    }
}

bool Animator::Holds(const AnimatorGraph::Transition& t, const AnimatorGraph::State& source, float from,
                     float to) const {
    if (t.hasExitTime) {
        bool reached = false;
        // For a looping state with exit time 0.75, the span 1.6 to 1.8 passes: ceil(0.85) + 0.75
        // is 1.75, below 1.8. The next span, 1.8 to 2.0, looks for 2.75 and fails. Exit times of 1
        // or more do not recur; they hold from that time on.
        if (!source.loop || t.exitTime >= 1.0f) {
            reached = to >= t.exitTime;
        } else {
            // The exit time recurs every loop; it counts in the frame that passes it.
            reached = to - from >= 1.0f || std::ceil(from - t.exitTime) + t.exitTime < to;
        }
        if (!reached) return false;
    }
    // All conditions must hold. With none, the transition is taken as soon as its exit time
    // allows, or at once if it has none.
    for (int i = 0; i < t.conditionCount; ++i) {
        const AnimatorGraph::Condition& c = graph_.conditions[static_cast<size_t>(t.firstCondition + i)];
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const bool isFloat = graph_.parameters[static_cast<size_t>(c.parameter)].type == Type::Float;
        const float number = isFloat ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case Mode::If:
                ok = v.b;
                break;
            case Mode::IfNot:
                ok = !v.b;
                break;
            case Mode::Greater:
                ok = number > c.threshold;
                break;
            case Mode::Less:
                ok = number < c.threshold;
                break;
            case Mode::Equals:
                // Compared as integers, with the threshold truncated toward zero: 2.9 matches 2.
                ok = v.i == static_cast<int>(c.threshold);
                break;
            case Mode::NotEqual:
                ok = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(int layer, const AnimatorGraph::Transition& t) {
    // Triggers are cleared here rather than in Holds, so a transition that fails on a later
    // condition does not use them up.
    for (int i = 0; i < t.conditionCount; ++i) {
        const AnimatorGraph::Condition& c = graph_.conditions[static_cast<size_t>(t.firstCondition + i)];
        if (graph_.parameters[static_cast<size_t>(c.parameter)].type == Type::Trigger) {
            values_[static_cast<size_t>(c.parameter)].b = false;
        }
    }
    LayerPlayback& l = layers_[static_cast<size_t>(layer)];
    // Without a duration the switch is immediate, and the layer never counts as in transition.
    if (t.duration <= 0.0f) {
        l = LayerPlayback{t.destination, t.offset};
        return;
    }
    // The current state stays and keeps advancing beside the next one until Advance ends the fade.
    l.next = t.destination;
    l.nextTime = t.offset;
    l.fadeElapsed = 0.0f;
    l.fadeDuration = t.duration;
}

// ---- Lifecycle ----

void Animator::OnEnable() {
    Runtime::Current().GetOrAddSystem<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
    // Looked up without creating it, so disabling does not add a system just to leave it.
    if (AnimatorSystem* system = Runtime::Current().GetSystem<AnimatorSystem>()) system->Remove(this);
    if (!keepAnimatorStateOnDisable) Rebind();
}

}  // namespace engine
