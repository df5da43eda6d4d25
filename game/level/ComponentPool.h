#pragma once

#include "framework/GameObjectPool.h"

namespace Stackfall {

// A pool that a scene component can hold as a field. Components are copied when their object is
// instantiated; a pool cannot be, so a copy of the owner starts with an empty pool of the same reserve and
// fills it from its own template when it initialises.
template <class T>
class ComponentPool : public OrvexGameUtils::GameObjectPool<T> {
public:
    explicit ComponentPool(int initialCapacity = 0)
        : OrvexGameUtils::GameObjectPool<T>(initialCapacity), initialCapacity_(initialCapacity) {}
    ComponentPool(const ComponentPool& other)
        : OrvexGameUtils::GameObjectPool<T>(other.initialCapacity_), initialCapacity_(other.initialCapacity_) {}
    ComponentPool& operator=(const ComponentPool&) = delete;

    // Whether the pool has a template to make objects from.
    bool CanCreate() const { return static_cast<bool>(this->prefab); }

private:
    int initialCapacity_;
};

}  // namespace Stackfall
