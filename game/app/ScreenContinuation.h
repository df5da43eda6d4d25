#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace Stackfall::UI {

// Continuations that a screen hands to the gameplay mode, an advert or a tweener can arrive after the
// screen has ended, or after it ended and started again. Bound through this, such a late one does nothing:
// it runs only while the screen still runs the run it was made in (the screen counts its runs in runId()).
class ScreenContinuation {
public:
    template <class T>
    static std::function<void()> Bind(T* screen, void (T::*operation)()) {
        engine::Ref<T> self(screen);
        const unsigned run = screen->runId();
        return [self, run, operation] {
            T* target = self.Get();
            if (target && target->runId() == run && target->IsRunning()) (target->*operation)();
        };
    }
};

}  // namespace Stackfall::UI
