#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

class Component;

// The animation events a component class answers, by method name. One table per class, built once:
//   static const auto table = AnimationEventTable().On("OnAnimFootstepLeft", &Reciever::OnAnimFootstepLeft);
class AnimationEventTable {
public:
    template <class T>
    AnimationEventTable& On(std::string name, void (T::*method)()) {
        entries_.push_back({std::move(name), [method](Component& c, const AnimationEvent&) {
                                (static_cast<T&>(c).*method)();
                            }});
        return *this;
    }
    template <class T>
    AnimationEventTable& On(std::string name, void (T::*method)(const AnimationEvent&)) {
        entries_.push_back({std::move(name), [method](Component& c, const AnimationEvent& e) {
                                (static_cast<T&>(c).*method)(e);
                            }});
        return *this;
    }

    // Runs the handler named like the event on `receiver`; false when the table has none.
    bool Dispatch(Component& receiver, const AnimationEvent& event) const;

private:
    struct Entry {
        std::string name;
        std::function<void(Component&, const AnimationEvent&)> handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
