/*
 * Starts, swaps and ends states linked parent to child. StartSubState is the centre: it exits the
 * running sub-state, links the new one and starts it, with hooks before and after. EndState goes
 * through the parent's StartSubState, and OnExitState calls it with null, so an exit travels down
 * the chain.
 */
#include "framework/AppState.h"

#include "framework/FrameworkError.h"

namespace OrvexGameUtils {

void AppState::StartSubState(AppState* state) {
    // Looks only upwards: starting an ancestor throws, while passing the current sub-state exits
    // and restarts it. Null is never found and just ends the sub-state.
    if (FindStateInHierarchy(state)) {
        throw FrameworkError("AppState (" + name() + ") tries to start sub state (" + state->name() +
                             ") that's already running!");
    }
    AppState* prev = subState.Get();
    OnPreSubStateStart(prev, state);
    // The pre-hook may have changed the chain; read it again.
    if (AppState* running = subState.Get()) running->OnExitState();
    subState = state;
    if (state) state->OnStartState(this);
    OnPostSubStateStart(prev, state);
}

void AppState::EndState() {
    if (!isRunning) return;
    if (AppState* parent = parentState.Get()) {
        if (parent->subState.Get() == this) parent->StartSubState(nullptr);
    } else {
        OnExitState();
    }
}

void AppState::StartAsSubOrStandalone(AppState* state, AppState* parent) {
    engine::Ref<AppState> present(parent);
    if (present) {
        parent->StartSubState(state);
    } else {
        state->OnStartState(nullptr);
    }
}

AppState* AppState::GetRootState() const {
    AppState* parent = parentState.Get();
    // In a chain A, B, C, both B and C give A, but A itself gives null.
    if (!parent) return nullptr;
    while (AppState* up = parent->parentState.Get()) parent = up;
    return parent;
}

void AppState::OnStartState(AppState* parent) {
    InitComponent();
    parentState = parent;
    isRunning = true;
}

void AppState::OnExitState() {
    // Cleared first, so an EndState call made during the exit returns at once.
    isRunning = false;
    if (subState) StartSubState(nullptr);
}

void AppState::OnUpdateState() {
    if (AppState* sub = subState.Get()) sub->OnUpdateState();
}

void AppState::OnFixedUpdateState() {
    if (AppState* sub = subState.Get()) sub->OnFixedUpdateState();
}

bool AppState::FindStateInHierarchy(const AppState* state) const {
    engine::Ref<AppState> present(const_cast<AppState*>(state));
    if (!present) return false;
    for (const AppState* s = this; s; s = s->parentState.Get()) {
        if (s == state) return true;
    }
    return false;
}

}  // namespace OrvexGameUtils
