/*
 * Hands out slots in a shared table and recycles them through a free list, last freed first. An id
 * resolves only while its generation equals the slot's: after {5, 1} is released, slot 5 moves to
 * generation 2 and the old id reads as null.
 */
#include "engine/core/ObjectRegistry.h"

#include <cassert>

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is the null id
    return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectId ObjectRegistry::Reserve() {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    // Taken after the growth above, which may move the slots.
    Slot& slot = slots[index];
    slot.used = true;
    slot.object = nullptr;
    return ObjectId{index, slot.generation};
}

ObjectId ObjectRegistry::Register(Object* object) {
    ObjectId id = Reserve();
    Slots()[id.index].object = object;
    return id;
}

void ObjectRegistry::Bind(ObjectId id, Object* object) {
    auto& slots = Slots();
    assert(id.index < slots.size() && slots[id.index].generation == id.generation);
    slots[id.index].object = object;
}

void ObjectRegistry::Release(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& slot = slots[id.index];
    // A repeated release must stop here, or the index would be listed as free twice and two
    // objects would share it.
    if (!slot.used || slot.generation != id.generation) return;
    slot.used = false;
    slot.object = nullptr;
    ++slot.generation;
    // On wraparound 0 is skipped, so an id with the default generation matches no slot.
    if (slot.generation == 0) slot.generation = 1;
    FreeList().push_back(id.index);
}

std::size_t ObjectRegistry::liveCount() {
    size_t n = 0;
    // Reserved slots count even before Bind.
    for (const Slot& slot : Slots()) n += slot.used ? 1 : 0;
    return n;
}

}  // namespace engine
