#pragma once

#include <type_traits>

#include "engine/core/Object.h"
#include "framework/ObjectPoolBase.h"

namespace OrvexGameUtils {

// Pools plain objects made with their default constructor; the pool owns and deletes them.
template <class T>
class ObjectPool : public ObjectPoolBase<T> {
    static_assert(!std::is_base_of_v<engine::Object, T>, "scene objects are pooled by GameObjectPool");

public:
    ObjectPool() = default;
    explicit ObjectPool(int initialCapacity) : ObjectPoolBase<T>(initialCapacity) {}
    ~ObjectPool() override {
        for (T* obj : this->usedList) delete obj;
        for (T* obj : this->unusedList) delete obj;
    }

protected:
    T* CreateInternalObject() override { return new T(); }
    void OnDestroyObject(T* obj) override { delete obj; }
};

}  // namespace OrvexGameUtils
