/*
 * Checks how nested states start, exit, look each other up and report to their parents. States
 * write their hooks into one shared journal, so the order across several states can be compared as
 * a single list. A chain is built from the top: StartStandalone runs the root, then StartSubState
 * runs a state under a running one. Where the order of hooks matters, the journal is cleared first
 * so that it holds only the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/AppState.h"
#include "framework/FrameworkError.h"
#include "support/RuntimeFixture.h"

namespace {

using OrvexGameUtils::AppState;
using Journal = std::vector<std::string>;

std::string NameOf(AppState* s) {
    return s ? s->name() : "none";
}

// Writes every hook to a shared journal, with what it saw.
class JournalState : public engine::Cloneable<JournalState, AppState> {
public:
    Journal* journal = nullptr;
    bool subRunningAtExit = false;
    int updates = 0;

    // The hooks are protected, so these two let a test call them directly. The second starts a
    // state without going through the parent's StartSubState, so the parent's current sub-state
    // stays as it was.
    void Update() { OnUpdateState(); }
    void OnStartStateForTest(AppState* parent) { OnStartState(parent); }

protected:
    void OnStartState(AppState* parent) override {
        AppState::OnStartState(parent);
        journal->push_back(name() + ".start(" + NameOf(parent) + ")");
    }
    void OnExitState() override {
        // Written before the base call, because the base exit ends this state's own sub-state.
        // That puts "s0.exit" ahead of "s0.pre(s1,none)" in the chain test.
        journal->push_back(name() + ".exit");
        AppState::OnExitState();
    }
    void OnPreSubStateStart(AppState* prev, AppState* next) override {
        journal->push_back(name() + ".pre(" + NameOf(prev) + "," + NameOf(next) + ")");
    }
    void OnPostSubStateStart(AppState* prev, AppState* next) override {
        journal->push_back(name() + ".post(" + NameOf(prev) + "," + NameOf(next) + ")");
    }
    void OnUpdateState() override {
        ++updates;
        // The base call passes the update down; without it a root update would not reach the leaf.
        AppState::OnUpdateState();
    }
};

// A second type with the same journal, so that lookups by type have something to tell apart.
class Other : public engine::Cloneable<Other, JournalState> {};

class AppStateTest : public stackfall_test::RuntimeFixture {
protected:
    template <class T = JournalState>
    T* State(const std::string& name) {
        engine::GameObject* go = Make(name);
        go->SetActive(false);  // states live on inactive objects until they run
        T* s = go->AddComponent<T>();
        // Must be set before the state is started, since the hooks write through this pointer.
        s->journal = &journal;
        return s;
    }
    Journal journal;
};

TEST_F(AppStateTest, RestartingTheCurrentSubStateExitsAndStartsIt) {
    JournalState* root = State("root");
    JournalState* s = State("s");
    root->StartStandalone();
    root->StartSubState(s);
    journal.clear();
    root->StartSubState(s);
    // Both arguments are s: the parent's first hook runs before the old run exits, and its last
    // one after the new run has started.
    EXPECT_EQ(journal, (Journal{"root.pre(s,s)", "s.exit", "s.start(root)", "root.post(s,s)"}));
}

TEST_F(AppStateTest, StartingItselfOrAnAncestorRaisesTheErrorAndChangesNothing) {
    JournalState* root = State("root");
    JournalState* child = State("child");
    root->StartStandalone();
    root->StartSubState(child);
    journal.clear();
    try {
        child->StartSubState(root);
        FAIL() << "no error";
    } catch (const OrvexGameUtils::FrameworkError& e) {
        EXPECT_STREQ(e.what(), "AppState (child) tries to start sub state (root) that's already running!");
    }
    EXPECT_THROW(child->StartSubState(child), OrvexGameUtils::FrameworkError);
    // Not even the pre hook ran, so the refusal comes before any side effect the journal can show.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(root->GetSubState(), child);
}

TEST_F(AppStateTest, EndSubStateWithNothingRunningOnlyCallsTheHooks) {
    JournalState* root = State("root");
    root->StartStandalone();
    journal.clear();
    root->EndSubState();
    EXPECT_EQ(journal, (Journal{"root.pre(none,none)", "root.post(none,none)"}));
}

TEST_F(AppStateTest, EndStateOnlyActsWhileItIsItsParentsCurrentSubState) {
    JournalState* root = State("root");
    JournalState* a = State("a");
    JournalState* b = State("b");
    root->StartStandalone();
    root->StartSubState(a);
    root->StartSubState(b);        // root moves on to b; a is idle
    a->EndState();                 // nothing
    a->OnStartStateForTest(root);  // a runs again, believing root is its parent
    journal.clear();
    a->EndState();  // running, but not root's sub-state: nothing
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(root->GetSubState(), b);
    b->EndState();
    EXPECT_EQ(journal, (Journal{"root.pre(b,none)", "b.exit", "root.post(b,none)"}));
    journal.clear();
    b->EndState();  // twice: nothing
    EXPECT_TRUE(journal.empty());
}

TEST_F(AppStateTest, ExitingHighUpExitsTheWholeChainTopFirstEachAlreadyIdle) {
    JournalState* s[4] = {State("s0"), State("s1"), State("s2"), State("s3")};
    s[0]->StartStandalone();
    for (int i = 0; i < 3; ++i) s[i]->StartSubState(s[i + 1]);
    journal.clear();
    s[0]->EndState();
    // Exits nest like recursion: a state's post hook waits until everything below it has exited.
    // s3 has no sub-state and so writes only its exit, and s0 has no parent to write pre or post
    // around it.
    EXPECT_EQ(journal, (Journal{"s0.exit", "s0.pre(s1,none)", "s1.exit", "s1.pre(s2,none)", "s2.exit",
                                "s2.pre(s3,none)", "s3.exit", "s2.post(s3,none)", "s1.post(s2,none)",
                                "s0.post(s1,none)"}));
    for (JournalState* st : s) EXPECT_FALSE(st->IsRunning());
}

TEST_F(AppStateTest, FindingRootParentsAndSubStates) {
    JournalState* root = State("root");
    Other* mid = State<Other>("mid");
    JournalState* leaf = State("leaf");
    root->StartStandalone();
    root->StartSubState(mid);
    mid->StartSubState(leaf);
    // The root has no parent, and gets null rather than itself.
    EXPECT_EQ(root->GetRootState(), nullptr);
    EXPECT_EQ(leaf->GetRootState(), root);
    EXPECT_EQ(mid->FindParentStateByType<Other>(), mid);  // itself counts
    EXPECT_EQ(leaf->FindParentStateByType<Other>(), mid);
    EXPECT_EQ(mid->FindSubStateByType<Other>(), nullptr);  // itself never counts
    EXPECT_EQ(root->FindSubStateByType<Other>(), mid);
    root->Update();
    EXPECT_EQ(leaf->updates, 1);
    // A state's one-time initialisation ran when it was first started, on its inactive object.
    EXPECT_TRUE(leaf->IsInitialized());
}

}  // namespace
