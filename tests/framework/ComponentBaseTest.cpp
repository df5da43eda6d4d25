/*
 * Checks when a component's init, enable, disable and destroy hooks run, and how often. Test
 * components record their hooks as strings, either in a list of their own or, where the component
 * is freed before the check, in a list the test owns. Components on inactive objects are
 * initialised only on demand, active ones as soon as they are added. Object::Destroy only asks for
 * destruction, which is finished at the end of the frame, so tests that use it run a frame before
 * they look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ComponentBase.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GameObject;
using engine::Object;

class Hooked : public engine::Cloneable<Hooked, OrvexGameUtils::ComponentBase> {
public:
    std::vector<std::string> calls;
    bool reenterOnInit = false;

protected:
    void OnInitComponent() override {
        calls.push_back("init");
        // Calls back into initialisation while it is still running; without a guard in the base
        // class this would recurse without end.
        if (reenterOnInit) InitComponent();
    }
    void OnEnableComponent() override { calls.push_back("enable"); }
    void OnDisableComponent() override { calls.push_back("disable"); }
    void OnDestroyComponent() override { calls.push_back("destroy"); }
};

// Destroys a target from its Update, as game code does.
class Destroyer : public engine::Cloneable<Destroyer, engine::Behaviour> {
public:
    void Update() override {
        if (target) Object::Destroy(target.Get());
        // Dropped after the first request, so later frames do nothing.
        target.Reset();
    }
    engine::Ref<GameObject> target;
};

using Calls = std::vector<std::string>;

class ComponentBaseTest : public stackfall_test::RuntimeFixture {
protected:
    Hooked* MakeInactive() {
        GameObject* go = Make("inactive");
        go->SetActive(false);
        // The object is inactive before the component is added, so no hook has run and calls is
        // empty when the test gets it.
        return go->AddComponent<Hooked>();
    }
};

TEST_F(ComponentBaseTest, InitOnDemandRunsOnceAndTheLaterEnableOnlyEnables) {
    Hooked* h = MakeInactive();
    h->InitComponent();
    h->InitComponent();
    h->gameObject()->SetActive(true);
    EXPECT_EQ(h->calls, (Calls{"init", "enable"}));
    EXPECT_TRUE(h->IsInitialized());
}

TEST_F(ComponentBaseTest, EnableDisableEnableInitialisesOnce) {
    Hooked* h = Make("a")->AddComponent<Hooked>();
    h->SetEnabled(false);
    h->SetEnabled(true);
    EXPECT_EQ(h->calls, (Calls{"init", "enable", "disable", "enable"}));
}

TEST_F(ComponentBaseTest, ReentrantInitDuringInitDoesNotRunTwice) {
    Hooked* h = MakeInactive();
    h->reenterOnInit = true;
    EXPECT_TRUE(h->CanBeUsed());
    EXPECT_EQ(h->calls, (Calls{"init"}));
}

// Writes its hooks to a list outside itself: the component is freed at the end of the frame.
class Recorder : public engine::Cloneable<Recorder, OrvexGameUtils::ComponentBase> {
public:
    Calls* out = nullptr;

protected:
    void OnInitComponent() override { Note("init"); }
    // The flags are already set when the destroy sequence begins.
    void OnDisableComponent() override {
        // Tells an ordinary disable from the one inside the destroy sequence, which would
        // otherwise look the same in the list.
        Note(IsDestroyed() && !IsInitialized() ? "destroying: disable" : "disable");
    }
    void OnDestroyComponent() override { Note("destroy"); }

private:
    void Note(const char* hook) {
        if (out) out->push_back(hook);
    }
};

class Observer : public engine::Cloneable<Observer, engine::Behaviour> {
public:
    void LateUpdate() override {
        presentInLateUpdate = static_cast<bool>(target);
        pendingInLateUpdate = target && target->gameObject()->isBeingDestroyed();
    }
    engine::Ref<Recorder> target;
    bool presentInLateUpdate = false;
    bool pendingInLateUpdate = false;
};

TEST_F(ComponentBaseTest, DestroyDuringUpdateWaitsForTheEndOfTheFrameThenDisablesTwiceAndDestroysOnce) {
    GameObject* victim = Make("victim");
    Calls seen;
    Recorder* recorder = victim->AddComponent<Recorder>();
    // Set after the component was added to an active object, so its "init" went unrecorded and the
    // list starts with the destruction.
    recorder->out = &seen;
    engine::Ref<Recorder> ref(recorder);
    Make("destroyer")->AddComponent<Destroyer>()->target = victim;
    Observer* observer = Make("observer")->AddComponent<Observer>();
    observer->target = recorder;

    Step();
    EXPECT_TRUE(observer->presentInLateUpdate);
    EXPECT_TRUE(observer->pendingInLateUpdate);
    // The first disable arrives while the component is not yet marked as destroyed; the second is
    // part of its own destroy sequence.
    EXPECT_EQ(seen, (Calls{"disable", "destroying: disable", "destroy"}));
    EXPECT_FALSE(ref);
}

// Screens live on inactive objects and are set up on demand; what they set up must be undone when they go,
// whether or not they were ever shown.
TEST_F(ComponentBaseTest, AComponentSetUpWhileInactiveRunsItsDestroySequenceOnceAndAnUntouchedOneNone) {
    enum class Use { Init, CanBeUsed, None, WokenButDisabled };
    enum class Kill { Object, Parent, Component, SceneUnload };
    struct Case {
        Use use;
        Kill kill;
        Calls expected;
    } cases[] = {
        {Use::Init, Kill::Object, {"init", "destroying: disable", "destroy"}},
        {Use::CanBeUsed, Kill::Parent, {"init", "destroying: disable", "destroy"}},
        {Use::Init, Kill::Component, {"init", "destroying: disable", "destroy"}},
        {Use::CanBeUsed, Kill::SceneUnload, {"init", "destroying: disable", "destroy"}},
        {Use::None, Kill::Object, {}},
        {Use::None, Kill::Parent, {}},
        {Use::None, Kill::Component, {}},
        {Use::None, Kill::SceneUnload, {}},
        {Use::WokenButDisabled, Kill::Object, {}},
    };
    for (const Case& c : cases) {
        // A case gets its own runtime, so that resetting it below can play the part of a scene
        // unload.
        auto local = std::make_unique<engine::Runtime>();
        GameObject* parent = Make("screens");
        GameObject* screen = Make("screen", parent);
        screen->SetActive(false);
        Calls seen;
        Recorder* recorder = screen->AddComponent<Recorder>();
        recorder->out = &seen;
        if (c.use == Use::Init) recorder->InitComponent();
        if (c.use == Use::CanBeUsed) {
            EXPECT_TRUE(recorder->CanBeUsed());
        }
        if (c.use == Use::WokenButDisabled) {
            // Disabled first, so waking the object does not enable the component and it stays
            // uninitialised.
            recorder->SetEnabled(false);
            screen->SetActive(true);
        }
        switch (c.kill) {
            case Kill::Object:
                Object::Destroy(screen);
                break;
            case Kill::Parent:
                Object::Destroy(parent);
                break;
            case Kill::Component:
                Object::Destroy(recorder);
                break;
            // Nothing to destroy by hand: resetting the runtime below does it.
            case Kill::SceneUnload:
                break;
        }
        // The frame carries out the pending destruction and the reset tears down the rest. The
        // list is compared only after both, so a destroy sequence that ran a second time would
        // show. The list must still exist during the reset, because the recorder may write to it
        // then.
        local->Frame(FRAME);
        local.reset();
        // The numbers name the failing case: "1 3" is CanBeUsed with SceneUnload.
        EXPECT_EQ(seen, c.expected) << static_cast<int>(c.use) << " " << static_cast<int>(c.kill);
    }
}

TEST_F(ComponentBaseTest, CanBeUsedRefusesADestroyedComponentAndInitialisesANewOne) {
    Hooked* fresh = MakeInactive();
    EXPECT_TRUE(fresh->CanBeUsed());
    EXPECT_EQ(fresh->calls, (Calls{"init"}));

    Hooked* h = Make("doomed")->AddComponent<Hooked>();
    h->calls.clear();
    // Calling the hook frees nothing, so h can still be read below.
    h->OnDestroy();  // the engine's destroy notification, delivered by hand
    EXPECT_TRUE(h->IsDestroyed());
    EXPECT_FALSE(h->IsInitialized());
    // Drops what the destroy sequence wrote, so that the last check sees only what CanBeUsed does.
    h->calls.clear();
    EXPECT_FALSE(h->CanBeUsed());
    EXPECT_TRUE(h->calls.empty());
}

TEST_F(ComponentBaseTest, ForceInitRunsInitialisationAgain) {
    Hooked* h = Make("a")->AddComponent<Hooked>();
    h->ForceInit();
    // Only the initialisation is repeated; the component is already enabled and gets no second
    // enable.
    EXPECT_EQ(h->calls, (Calls{"init", "enable", "init"}));
}

}  // namespace
