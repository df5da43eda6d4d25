#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;
struct ColliderProxy;

// Which collider pairs with a trigger among them overlap, step after step, and the enter and exit calls
// that follow. Pairs are kept and reported in the order of the colliders' registration, so a run repeats
// exactly. A collider that goes away inside a trigger is simply forgotten: it gets no exit.
class TriggerTracker {
public:
    // Collecting this step's overlapping pairs: KeepInside once, then Add for each pair found.
    void BeginPass();
    void Add(const ColliderProxy& a, const ColliderProxy& b);
    // Counts the pairs inside for which keep(lowCollider, highCollider) holds as overlapping again.
    template <class Keep>
    void KeepInside(Keep keep) {
        for (const Pair& pair : inside_) {
            if (keep(*pair.lowCollider, *pair.highCollider)) current_.push_back(pair);
        }
        kept_ = current_.size();
    }
    // Works out the entered and left pairs, then tells the components of both objects of each.
    void EndPass();
    void Deliver();

    void Forget(uint64_t serial);
    size_t insideCount() const { return inside_.size(); }

private:
    struct Pair {
        uint64_t low;
        uint64_t high;
        Collider* lowCollider;
        Collider* highCollider;
        bool operator<(const Pair& o) const { return low != o.low ? low < o.low : high < o.high; }
        bool SameAs(const Pair& o) const { return low == o.low && high == o.high; }
    };
    struct Event {
        Ref<Collider> low;
        Ref<Collider> high;
        uint64_t lowSerial;
        uint64_t highSerial;
        bool enter;
    };

    static Pair MakePair(const ColliderProxy& a, const ColliderProxy& b);
    static bool StillRegistered(const Collider* collider, uint64_t serial);
    void AddEvent(const Pair& pair, bool enter);
    // The pairs inside before and not this pass.
    void AddExits();
    void DeliverEvent(const Event& event);
    void Tell(GameObject* target, Collider* other, bool enter);

    std::vector<Pair> inside_;
    std::vector<Pair> current_;  // this pass: the kept pairs in order, then those found
    std::vector<Pair> merged_;   // this pass, in order
    size_t kept_ = 0;
    std::vector<Event> events_;
    std::vector<Ref<Behaviour>> listeners_;
};

}  // namespace engine
