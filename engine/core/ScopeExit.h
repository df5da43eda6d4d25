#pragma once

#include <utility>

namespace engine {

// Runs its action when the scope is left, however it is left, so state set for the length of a call (the
// frame's in-frame flag, a walk's nesting count) is undone by a failure too.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F action_;
};

}  // namespace engine
