#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

TriggerTracker::Pair TriggerTracker::MakePair(const ColliderProxy& a, const ColliderProxy& b) {
    if (a.serial < b.serial) return {a.serial, b.serial, a.collider, b.collider};
    return {b.serial, a.serial, b.collider, a.collider};
}

void TriggerTracker::BeginPass() {
    current_.clear();
    kept_ = 0;
}

void TriggerTracker::Add(const ColliderProxy& a, const ColliderProxy& b) {
    current_.push_back(MakePair(a, b));
}

void TriggerTracker::EndPass() {
    // The kept pairs are in order already and can neither enter nor leave; only the few found around what
    // moved are sorted and looked up.
    const auto found = current_.begin() + static_cast<std::ptrdiff_t>(kept_);
    std::sort(found, current_.end());
    current_.erase(std::unique(found, current_.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                   current_.end());
    merged_.clear();
    std::merge(current_.begin(), found, found, current_.end(), std::back_inserter(merged_));
    events_.clear();
    // Enters go first, so that moving between two touching volumes of one owner never counts as leaving it.
    for (auto pair = found; pair != current_.end(); ++pair) {
        if (!std::binary_search(inside_.begin(), inside_.end(), *pair)) AddEvent(*pair, true);
    }
    if (kept_ < inside_.size()) AddExits();
    inside_.swap(merged_);
}

void TriggerTracker::AddEvent(const Pair& pair, bool enter) {
    events_.push_back({pair.lowCollider, pair.highCollider, pair.low, pair.high, enter});
}

void TriggerTracker::AddExits() {
    // Both lists are sorted: one walk through each.
    auto now = merged_.cbegin();
    for (const Pair& pair : inside_) {
        while (now != merged_.cend() && *now < pair) ++now;
        if (now == merged_.cend() || !now->SameAs(pair)) AddEvent(pair, false);
    }
}

void TriggerTracker::Forget(uint64_t serial) {
    std::erase_if(inside_, [serial](const Pair& p) { return p.low == serial || p.high == serial; });
}

bool TriggerTracker::StillRegistered(const Collider* collider, uint64_t serial) {
    return collider && collider->proxy_ && collider->proxy_->serial == serial;
}

void TriggerTracker::Deliver() {
    // Callbacks may disable, move or pool objects; each call checks again that both colliders still stand.
    for (size_t i = 0; i < events_.size(); ++i) DeliverEvent(events_[i]);
    events_.clear();
}

void TriggerTracker::DeliverEvent(const Event& event) {
    const Ref<Collider> sides[2] = {event.low, event.high};
    const uint64_t serials[2] = {event.lowSerial, event.highSerial};
    auto bothStand = [&] {
        return StillRegistered(sides[0].Get(), serials[0]) && StillRegistered(sides[1].Get(), serials[1]);
    };
    for (int s = 0; s < 2; ++s) {
        if (!bothStand()) return;
        Collider* self = sides[s].Get();
        // The object of the collider hears it, and the rigid body's object when that is another one.
        Ref<GameObject> own = self->gameObject();
        Rigidbody* body = self->attachedRigidbody();
        Ref<GameObject> carrier =
            body && body->gameObject() != self->gameObject() ? body->gameObject() : nullptr;
        Tell(own.Get(), sides[1 - s].Get(), event.enter);
        if (carrier && bothStand()) Tell(carrier.Get(), sides[1 - s].Get(), event.enter);
    }
}

void TriggerTracker::Tell(GameObject* target, Collider* other, bool enter) {
    if (!target) return;
    listeners_.clear();
    for (const auto& component : target->components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) listeners_.push_back(behaviour);
    }
    const Ref<Collider> otherRef(other);
    for (size_t i = 0; i < listeners_.size(); ++i) {
        Behaviour* listener = listeners_[i].Get();
        Collider* otherNow = otherRef.Get();
        if (!listener || !otherNow || !listener->isActiveAndEnabled()) continue;
        GuardedCall([&] {
            if (enter) {
                listener->OnTriggerEnter(otherNow);
            } else {
                listener->OnTriggerExit(otherNow);
            }
        });
    }
}

}  // namespace engine
