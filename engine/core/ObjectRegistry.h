#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Object;

// Maps ids to live objects. A freed slot bumps its generation, so an old id never resolves to a new object.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    // Takes a slot for an object that does not exist yet (a copy being made); Bind fills it.
    static ObjectId Reserve();
    static void Bind(ObjectId id, Object* object);
    static void Release(ObjectId id);

    static Object* Resolve(ObjectId id) {
        const auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t liveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        bool used = false;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

}  // namespace engine
