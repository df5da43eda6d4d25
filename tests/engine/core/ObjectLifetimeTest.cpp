/*
 * Checks how engine objects are created, copied, switched on and off, and destroyed, against a
 * test runtime in which Step() runs frames. The behaviours declared here write down the lifecycle
 * notifications they receive, and the tests compare those lists with the expected order. Whether
 * an object is gone is asked through a Ref, because a Ref can outlive its object and then reads as
 * empty, while a raw pointer would dangle. Destruction is covered both as an immediate call and as
 * a request that takes effect once the frame has run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;

// Records the notifications it hears, and points at two other objects.
class Probe : public engine::Cloneable<Probe, engine::Behaviour> {
public:
    void OnEnable() override { events.push_back("enable"); }
    void OnDisable() override { events.push_back("disable"); }
    void OnDestroy() override { events.push_back("destroy"); }
    void Update() override {
        if (destroyTargetInUpdate) Object::Destroy(destroyTargetInUpdate.Get());
    }

    // An ordinary field, so Instantiate copies its contents too. A test that wants to see only a
    // copy's own notifications must clear the list first.
    std::vector<std::string> events;
    Ref<Probe> sibling;
    Ref<GameObject> outside;
    // Empty unless a test sets it, which leaves Update without effect for other probes. Once the
    // target is gone the Ref turns false, so later frames do not ask again.
    Ref<GameObject> destroyTargetInUpdate;
};

class ObjectLifetimeTest : public stackfall_test::RuntimeFixture {};

TEST_F(ObjectLifetimeTest, RefToDestroyedObjectIsAbsentEvenAfterItsSlotIsReused) {
    GameObject* go = Make("a");
    Probe* probe = go->AddComponent<Probe>();
    Ref<Probe> ref(probe);
    ASSERT_TRUE(ref);
    // Kept by value, because the slot index is needed after the probe itself has been destroyed.
    engine::ObjectId oldId = ref.id();

    Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);

    // Freed slots are reused last-in first-out: the next object takes the probe's or the object's slot.
    GameObject* reuse = Make("b");
    Probe* other = reuse->AddComponent<Probe>();
    // Any of the three new objects may land in the probe's old slot, so all three indices are
    // compared. Unless the slot is really reused, the last check would prove nothing about a stale
    // Ref meeting a new occupant.
    bool slotReused = reuse->instanceId().index == oldId.index || other->instanceId().index == oldId.index ||
                      reuse->transform()->instanceId().index == oldId.index;
    EXPECT_TRUE(slotReused);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectLifetimeTest, InstantiateRemapsInsideRefsKeepsOutsideRefsAndEnablesTheCopy) {
    GameObject* outside = Make("outside");
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    Probe* rootProbe = root->AddComponent<Probe>();
    Probe* childProbe = child->AddComponent<Probe>();
    // One reference stays inside the tree about to be copied and the next leaves it, so a single
    // Instantiate shows both treatments.
    rootProbe->sibling = childProbe;
    rootProbe->outside = outside;
    rootProbe->events.clear();  // fields are copied; start the copies from nothing
    childProbe->events.clear();

    GameObject* copy = Object::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root);
    Probe* copyProbe = copy->GetComponent<Probe>();
    Probe* copyChildProbe = copy->transform()->Find("child")->gameObject()->GetComponent<Probe>();
    ASSERT_NE(copyChildProbe, childProbe);

    EXPECT_EQ(copyProbe->sibling.Get(), copyChildProbe);
    EXPECT_EQ(copyProbe->outside.Get(), outside);
    // The remapping must touch the copy alone; the original still points at its own child.
    EXPECT_EQ(rootProbe->sibling.Get(), childProbe);
    // The list was empty when copied, so this one entry comes from the copy's own OnEnable.
    EXPECT_EQ(copyProbe->events, std::vector<std::string>{"enable"});
    EXPECT_EQ(copyChildProbe->events, std::vector<std::string>{"enable"});
}

TEST_F(ObjectLifetimeTest, InstantiateOfAComponentReturnsTheCopiedComponentUnderTheParent) {
    GameObject* holder = Make("holder");
    GameObject* templ = Make("template");
    // Switched off before the probe is added, so the probe is never enabled and its list stays
    // empty. An entry made here would be copied and would spoil the last check.
    templ->SetActive(false);
    templ->transform()->SetLocalPosition({1, 2, 3});
    Probe* prefab = templ->AddComponent<Probe>();
    // The parent sits away from the origin to tell the two placements apart: a copy that kept its
    // world position would have local position (-9, 2, 3), not (1, 2, 3).
    holder->transform()->SetPosition({10, 0, 0});

    Probe* copy = Object::Instantiate(prefab, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, prefab);
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3(1, 2, 3));
    // The template was inactive, and so is its copy.
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_TRUE(copy->events.empty());
}

TEST_F(ObjectLifetimeTest, DestroyIsDeferredToTheEndOfTheFrameChildrenIncluded) {
    GameObject* killer = Make("killer");
    GameObject* victim = Make("victim");
    GameObject* child = Make("child", victim);
    Probe* victimProbe = victim->AddComponent<Probe>();
    Probe* childProbe = child->AddComponent<Probe>();
    // Taken before the frame runs, since the raw probe pointers must not be used after it.
    Ref<Probe> victimRef(victimProbe), childRef(childProbe);
    auto* killerProbe = killer->AddComponent<Probe>();
    killerProbe->destroyTargetInUpdate = victim;

    // A behaviour that looks during LateUpdate still sees the victim, marked as being destroyed.
    struct Watcher : engine::Cloneable<Watcher, engine::Behaviour> {
        void LateUpdate() override {
            // If Destroy took effect at once, Get() would return null here and the flag would stay
            // false.
            if (GameObject* v = target.Get()) sawPending = v->isBeingDestroyed();
        }
        Ref<GameObject> target;
        bool sawPending = false;
    };
    auto* watcher = Make("watcher")->AddComponent<Watcher>();
    watcher->target = victim;

    // This one frame holds the whole sequence: the killer's Update asks for the destruction, the
    // watcher's LateUpdate looks, then the victim and its child go.
    Step();
    EXPECT_TRUE(watcher->sawPending);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
}

TEST_F(ObjectLifetimeTest, EnableNotificationsFireOnlyOnRealChanges) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", parent);
    Probe* probe = child->AddComponent<Probe>();
    probe->events.clear();

    // The probe goes from active to inactive here, which gives the single "disable".
    child->SetActive(false);
    parent->SetActive(false);  // already inactive in the hierarchy: nothing
    child->SetActive(true);    // still under an inactive parent: nothing
    // Toggling the component's own flag under an inactive parent changes nothing effective, so
    // neither call is heard.
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    // Now the flag, the child and the parent are all on again, which gives the single "enable".
    parent->SetActive(true);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"disable", "enable"}));
}

TEST_F(ObjectLifetimeTest, DontDestroyOnLoadSurvivesASceneLoad) {
    GameObject* keep = Make("keep");
    GameObject* lose = Make("lose");
    Object::DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep), loseRef(lose);
    ASSERT_TRUE(engine::SceneManager::LoadScene(engine::SceneManager::EMPTY_SCENE));
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
}

// Fails in the one notification it is told to; every notification it gets is journalled first.
class Failing : public engine::Cloneable<Failing, engine::Behaviour> {
public:
    void Awake() override { Hear("Awake"); }
    void OnEnable() override { Hear("OnEnable"); }
    void Start() override { Hear("Start"); }
    void OnDisable() override { Hear("OnDisable"); }
    void OnDestroy() override { Hear("OnDestroy"); }

    std::string failIn;
    // Not owned. It must be set before the first notification arrives, because Hear uses it
    // without a null check.
    std::vector<std::string>* journal = nullptr;

private:
    void Hear(const std::string& what) {
        // Written before the throw, so the failing notification also appears in the journal and
        // both journals can be compared with the same full list.
        journal->push_back(what);
        if (what == failIn) throw std::runtime_error(what + " failed");
    }
};

TEST_F(ObjectLifetimeTest, AFailingNotificationIsLoggedAndTheLifecycleGoesOnForEveryone) {
    const std::vector<std::string> all = {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"};
    for (const std::string& failIn : all) {
        // The log is shared by all rounds; clearing it makes the count of one error apply to this
        // round.
        log.Clear();
        std::vector<std::string> failingHeard, bystanderHeard;
        GameObject* go = Make("fails in " + failIn);
        // Inactive while the components are added, so Awake waits until failIn and journal are
        // set. Otherwise Hear would run with a null journal.
        go->SetActive(false);
        auto* failing = go->AddComponent<Failing>();
        failing->failIn = failIn;
        failing->journal = &failingHeard;
        // The bystander gets no failIn, so it never throws. It shows that a neighbour's exception
        // does not cut short its own notifications.
        go->AddComponent<Failing>()->journal = &bystanderHeard;
        Ref<GameObject> ref(go);
        go->SetActive(true);
        // The first frame brings Start; the one after Destroy brings OnDisable and OnDestroy.
        Step();
        Object::Destroy(go);
        Step();

        EXPECT_EQ(failingHeard, all) << failIn;
        EXPECT_EQ(bystanderHeard, all) << failIn;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << failIn;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, failIn + " failed")) << failIn;
        EXPECT_FALSE(ref) << failIn;
        // An exception thrown inside a frame must not leave the runtime believing that the frame
        // is still running.
        EXPECT_FALSE(runtime->isInFrame());
    }
}

}  // namespace
