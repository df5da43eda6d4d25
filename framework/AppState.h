/*
 * Declares a chain of states: public calls start, end and update a state, and protected virtual
 * methods are where a subclass adds its behaviour. The base versions of start, exit and update do
 * the chain's own work, so an override has to call them.
 */
#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// A mode or screen of the application. Running states form one chain from the root down: each state runs at
// most one sub-state, and ending a state ends everything below it.
class AppState : public engine::Cloneable<AppState, ComponentBase> {
public:
    void StartSubState(AppState* state);
    void EndSubState() { StartSubState(nullptr); }
    void EndState();
    // Starts the state with no parent; UpdateStandalone and FixedUpdateStandalone then drive it
    // and the states below.
    void StartStandalone() { OnStartState(nullptr); }
    static void StartAsSubOrStandalone(AppState* state, AppState* parent);
    void UpdateStandalone() { OnUpdateState(); }
    void FixedUpdateStandalone() { OnFixedUpdateState(); }

    bool IsRunning() const { return isRunning; }
    AppState* GetSubState() const { return subState.Get(); }
    AppState* GetParentState() const { return parentState.Get(); }
    bool IsSubStateRunning() const { return static_cast<bool>(subState); }
    AppState* GetRootState() const;

    // Starts at this state, so it can return itself; the nearest match wins.
    template <class T>
    T* FindParentStateByType() {
        for (AppState* s = this; s; s = s->parentState.Get()) {
            if (T* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }
    // Starts one level down, so this state itself is not considered.
    template <class T>
    T* FindSubStateByType() {
        for (AppState* s = subState.Get(); s; s = s->subState.Get()) {
            if (T* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }

protected:
    virtual void OnStartState(AppState* parentState);
    virtual void OnExitState();
    // A null prevState means no sub-state was present; a null nextState means none will follow.
    virtual void OnPreSubStateStart(AppState* prevState, AppState* nextState) {}
    virtual void OnPostSubStateStart(AppState* prevState, AppState* nextState) {}
    virtual void OnUpdateState();
    virtual void OnFixedUpdateState();

    bool FindStateInHierarchy(const AppState* state) const;

    engine::Ref<AppState> parentState;
    engine::Ref<AppState> subState;
    bool isRunning = false;
};

}  // namespace OrvexGameUtils
