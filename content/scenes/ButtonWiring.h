#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Stackfall {

// What the editor's event lists do: a button calls an operation of a scene component, for as long as the
// component lives.
class ButtonWiring {
public:
    template <class T>
    static void OnClick(engine::Button* button, T* target, void (T::*operation)()) {
        engine::Ref<T> ref(target);
        button->onClick.Subscribe([ref, operation] {
            if (T* t = ref.Get()) (t->*operation)();
        });
    }
    template <class T>
    static void OnClick(engine::Button* button, T* target, std::function<void(T&)> action) {
        engine::Ref<T> ref(target);
        button->onClick.Subscribe([ref, action] {
            if (T* t = ref.Get()) action(*t);
        });
    }
};

}  // namespace Stackfall
