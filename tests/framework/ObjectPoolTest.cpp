/*
 * Pins down the pooling contract: how objects move between the used list and the idle list, in
 * which order, and which hooks run on the way. Plain items come first, with a pool that journals
 * its hooks, followed by scene objects whose lifetime the engine can end behind the pool's back.
 * Allocate sets the total number of objects, Add and Remove shift them between the lists, and
 * expected orders are written as strings of ids. Allocation counters confirm that a pool at full
 * size works without touching the heap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/FrameworkError.h"
#include "framework/GameObjectPool.h"
#include "framework/ObjectPool.h"
#include "support/AllocationCounter.h"
#include "support/RuntimeFixture.h"

namespace {

using OrvexGameUtils::ObjectPoolBase;

struct Item {
    int id = 0;
};

// Numbers what it creates and journals every hook.
class JournalPool : public ObjectPoolBase<Item> {
public:
    std::vector<std::string> hooks;
    bool failCreate = false;
    // Keeps the items alive, since the pool deals in raw pointers and the destroy hook here only
    // writes to the journal.
    std::vector<std::unique_ptr<Item>> owned;

    // Lists the ids in used order. They are joined without a separator, so the result is readable
    // only while ids have one digit.
    std::string Ids() const {
        std::string s;
        for (Item* i : usedList) s += std::to_string(i->id);
        return s;
    }

protected:
    Item* CreateInternalObject() override {
        // A null return is how a creation failure is reported to the base class.
        if (failCreate) return nullptr;
        // The size is read before the push, so ids count up from 0 in order of creation.
        owned.push_back(std::make_unique<Item>(Item{static_cast<int>(owned.size())}));
        return owned.back().get();
    }
    void OnDestroyObject(Item* obj) override { hooks.push_back("destroy" + std::to_string(obj->id)); }
    void OnUseObject(Item* obj) override { hooks.push_back("use" + std::to_string(obj->id)); }
    // The spelling has to match the base class's virtual method, or override will not compile.
    void OnUnuseObeject(Item* obj) override { hooks.push_back("unuse" + std::to_string(obj->id)); }
};

TEST(ObjectPoolTest, AddHandsOutTheLastIdleObjectAndGrowsByOne) {
    JournalPool pool;
    // With nothing idle and growing not allowed, the answer is null and the pool stays empty.
    EXPECT_EQ(pool.Add(false, -1), nullptr);
    EXPECT_EQ(pool.AllocatedCount(), 0);
    pool.Allocate(2);  // idle: 0 then 1
    EXPECT_EQ(pool.Add()->id, 1);
    EXPECT_EQ(pool.Add()->id, 0);
    EXPECT_EQ(pool.Add(true, 0)->id, 2);  // grows by exactly one, inserted at the front
    EXPECT_EQ(pool.AllocatedCount(), 3);
    // Items 1 and 0 were appended in the order they were handed out, then 2 went in at index 0.
    EXPECT_EQ(pool.Ids(), "210");
    EXPECT_EQ(pool.hooks, (std::vector<std::string>{"use1", "use0", "use2"}));
}

TEST(ObjectPoolTest, RemoveAndRemoveAtIgnoreWhatIsNotInUse) {
    JournalPool pool;
    pool.Allocate(2);
    Item* a = pool.Add();
    Item stranger;
    pool.hooks.clear();
    pool.Remove(&stranger);
    // Count() is 1 here, one past the last valid index; -1 is just below the first.
    pool.RemoveAt(pool.Count());
    pool.RemoveAt(-1);
    EXPECT_TRUE(pool.hooks.empty());
    pool.Remove(a);
    // The item is already idle, so a second removal must neither run the hook again nor list it
    // twice.
    pool.Remove(a);
    EXPECT_EQ(pool.hooks, (std::vector<std::string>{"unuse1"}));
    EXPECT_EQ(pool.UnusedCount(), 2);
}

// Idle objects are handed out last first, so five adds leave the used order 4,3,2,1,0. Trimming to
// 2 at the end keeps "43", trimming at the front keeps "10". A negative limit empties the used
// list and a limit above the count changes nothing. What is trimmed goes idle, so the total stays
// 5.
TEST(ObjectPoolTest, TrimKeepsTheFirstOrTheLastObjects) {
    struct Case {
        int maxCount;
        bool atEnd;
        const char* kept;
    } cases[] = {{2, true, "43"}, {2, false, "10"}, {-1, true, ""}, {9, true, "43210"}};
    for (const Case& c : cases) {
        JournalPool pool;
        pool.Allocate(5);
        for (int i = 0; i < 5; ++i) pool.Add();
        pool.Trim(c.maxCount, c.atEnd);
        EXPECT_EQ(pool.Ids(), c.kept) << c.maxCount << " " << c.atEnd;
        EXPECT_EQ(pool.AllocatedCount(), 5);
    }
}

TEST(ObjectPoolTest, AddCircularRecyclesWithinAFixedRing) {
    JournalPool pool;
    EXPECT_EQ(pool.AddCircular(true), nullptr);
    pool.Allocate(3);
    // Items leave the idle list as 2, 1, 0 and each goes in at the front, which gives "012".
    for (int i = 0; i < 3; ++i) pool.AddCircular(true);
    EXPECT_EQ(pool.Ids(), "012");
    Item* recycled = pool.AddCircular(true);  // the last used object comes back to the front
    EXPECT_EQ(recycled->id, 2);
    EXPECT_EQ(pool.Ids(), "201");
    EXPECT_EQ(pool.AddCircular(false)->id, 2);  // the first goes, the new one is appended
    EXPECT_EQ(pool.Ids(), "012");
    EXPECT_EQ(pool.AllocatedCount(), 3);
}

TEST(ObjectPoolTest, AllocateShrinksUsedFromTheEndAndNeverShrinksOnEnsureCapacity) {
    JournalPool pool;
    pool.Allocate(4);
    for (int i = 0; i < 3; ++i) pool.Add();  // used 3,2,1; idle 0
    // A capacity below the present total of 4 is ignored, whereas Allocate below shrinks to the
    // number given.
    pool.EnsureCapacity(2);
    EXPECT_EQ(pool.AllocatedCount(), 4);
    pool.hooks.clear();
    // Going from 4 to 1 first releases used items from the end, 1 and then 2, which makes the idle
    // list 0,1,2. That list is then destroyed from its end, hence 2, 1, 0, and item 3 stays in
    // use.
    pool.Allocate(1);
    EXPECT_EQ(pool.hooks, (std::vector<std::string>{"unuse1", "unuse2", "destroy2", "destroy1", "destroy0"}));
    EXPECT_EQ(pool.Ids(), "3");
    pool.DestroyAll();
    EXPECT_EQ(pool.AllocatedCount(), 0);
}

TEST(ObjectPoolTest, AFailedCreationRaisesTheErrorAndKeepsWhatWasMade) {
    JournalPool pool;
    pool.Allocate(1);
    pool.failCreate = true;
    try {
        pool.Allocate(3);
        FAIL() << "no error";
    } catch (const OrvexGameUtils::FrameworkError& e) {
        EXPECT_STREQ(e.what(), "Could not create a new object pool element [Item]!");
    }
    // The item made before the failure is still counted, so the error leaves the pool usable at
    // its old size.
    EXPECT_EQ(pool.AllocatedCount(), 1);
}

TEST(ObjectPoolTest, AGrownPoolHandsOutAndTakesBackWithoutAllocating) {
    OrvexGameUtils::ObjectPool<Item> pool(16);
    pool.Allocate(16);
    // Counting starts before the first round, so construction and Allocate must already have
    // provided all the storage both lists need.
    stackfall_test::AllocationCounter counter;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 16; ++i) pool.Add(false, -1);
        // Removing from the middle and inserting at the front shifts entries while the used list
        // is at its full size.
        pool.RemoveAt(3);
        pool.Add(false, 0);
        pool.Clear();
    }
    EXPECT_EQ(counter.count(), 0);
}

class Brick : public engine::Cloneable<Brick, engine::Behaviour> {};

class GameObjectPoolTest : public stackfall_test::RuntimeFixture {
protected:
    // The template pooled objects are copied from: an inactive object, as templates are.
    Brick* Prefab() {
        engine::GameObject* templ = Make("brick");
        templ->SetActive(false);
        return templ->AddComponent<Brick>();
    }
};

TEST_F(GameObjectPoolTest, ObjectsAreActiveWhileUsedAndIdleUnderTheParent) {
    Brick* prefab = Prefab();
    engine::GameObject* holder = Make("holder");

    OrvexGameUtils::GameObjectPool<Brick> pool(8, prefab, holder->transform());
    pool.Allocate(8);
    EXPECT_EQ(holder->transform()->childCount(), 8);
    Brick* b = pool.Add(false, -1);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    // Remove has to undo this move and bring the object back under the holder.
    b->transform()->SetParent(nullptr);  // the owner puts it elsewhere
    pool.Remove(b);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->transform()->parent(), holder->transform());

    // After a first round trip, a grown pool of scene objects allocates nothing either.
    for (int i = 0; i < 8; ++i) pool.Add(false, -1);
    pool.Clear();
    stackfall_test::AllocationCounter counter;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 8; ++i) pool.Add(false, -1);
        pool.Clear();
    }
    EXPECT_EQ(counter.count(), 0);

    pool.DestroyAll();
    // The step lets the scene complete the destruction before the children are counted.
    Step();
    EXPECT_EQ(holder->transform()->childCount(), 0);
}

// A level that goes away takes the pool's parent, and with it every pooled object, before the owner's pool
// is emptied.
TEST_F(GameObjectPoolTest, ObjectsTheSceneDestroyedReadAsAbsentAndThePoolStillEmptiesCleanly) {
    Brick* prefab = Prefab();
    // Both ways of emptying the pool are tried on dead objects: destroying them all, and shrinking
    // followed by Clear.
    for (bool destroyAll : {true, false}) {
        engine::GameObject* holder = Make("holder");
        OrvexGameUtils::GameObjectPool<Brick> pool(6, prefab, holder->transform());
        pool.Allocate(6);
        pool.Add(false, -1);
        pool.Add(false, -1);
        engine::Object::Destroy(holder);
        Step();

        // The pool is not told about the destruction, so its counts still include dead entries;
        // only reading an entry shows that the object is gone.
        EXPECT_EQ(pool.Count(), 2);
        EXPECT_EQ(pool.UnusedCount(), 4);
        for (Brick* b : pool.GetList()) EXPECT_EQ(b, nullptr);
        EXPECT_EQ(pool[0], nullptr);
        if (destroyAll) {
            pool.DestroyAll();
            EXPECT_EQ(pool.AllocatedCount(), 0);
        } else {
            pool.Allocate(3);  // the used two stay, two idle are discarded
            EXPECT_EQ(pool.Count(), 2);
            EXPECT_EQ(pool.AllocatedCount(), 3);
            pool.Clear();
            // Clear adds the two used entries to the one left idle: 2 + 1 = 3.
            EXPECT_EQ(pool.UnusedCount(), 3);
        }
        Step();
    }
    EXPECT_EQ(runtime->activeScene()->rootCount(), 1);  // the template alone
}

TEST_F(GameObjectPoolTest, AddHandsOutOnlyObjectsThatStillExist) {
    Brick* prefab = Prefab();
    engine::GameObject* holder = Make("holder");
    OrvexGameUtils::GameObjectPool<Brick> pool(3, prefab, holder->transform());
    pool.Allocate(3);
    engine::Transform* idle = holder->transform();
    // Children stand in order of creation and the idle list is served from its end, so Add meets
    // both destroyed objects before it reaches child 0.
    engine::Object::Destroy(idle->GetChild(1)->gameObject());
    engine::Object::Destroy(idle->GetChild(2)->gameObject());  // the next one out
    Step();

    Brick* first = pool.Add(false, -1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform(), idle->GetChild(0));
    // The two dead entries were dropped during the search, which takes the total from 3 to 1.
    EXPECT_EQ(pool.AllocatedCount(), 1);
    EXPECT_EQ(pool.Add(false, -1), nullptr);  // nothing left that exists, and no growing allowed

    pool.Remove(first);
    // This time the object dies while idle, after the pool has taken it back.
    engine::Object::Destroy(first->gameObject());
    Step();
    Brick* fresh = pool.Add(true, -1);  // the destroyed idle one is dropped and exactly one is made
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
    EXPECT_EQ(pool.AllocatedCount(), 1);
    EXPECT_EQ(pool.Count(), 1);
}

}  // namespace
