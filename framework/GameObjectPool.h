#pragma once

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ObjectPoolBase.h"

namespace OrvexGameUtils {

// Pools scene components copied from a template: idle ones are inactive children of `parent`. Objects the
// scene destroyed (with their parent, say) reach the hooks as null and are passed over.
template <class T>
class GameObjectPool : public ObjectPoolBase<T> {
    static_assert(std::is_base_of_v<engine::Component, T>, "a pool of scene objects holds components");

public:
    GameObjectPool() = default;
    explicit GameObjectPool(int initialCapacity) : ObjectPoolBase<T>(initialCapacity) {}
    GameObjectPool(int initialCapacity, T* prefab, engine::Transform* parent)
        : ObjectPoolBase<T>(initialCapacity), parent(parent), prefab(prefab) {}

    void SetParent(engine::Transform* tr) {
        if (tr == parent.Get()) return;
        parent = tr;
        for (T* obj : this->unusedList) {
            if (obj) obj->transform()->SetParent(tr, true);
        }
    }
    void SetPrefab(T* newPrefab) { prefab = newPrefab; }

    engine::Ref<engine::Transform> parent;
    engine::Ref<T> prefab;

protected:
    T* CreateInternalObject() override {
        T* source = prefab.Get();
        if (!source) return nullptr;
        T* copy = engine::Object::Instantiate(source, parent.Get());
        if (copy) copy->gameObject()->SetActive(false);
        return copy;
    }
    void OnUseObject(T* obj) override {
        if (!obj) return;
        obj->gameObject()->SetActive(true);
        obj->transform()->SetParent(parent.Get(), true);
    }
    void OnUnuseObeject(T* obj) override {
        if (!obj) return;
        obj->gameObject()->SetActive(false);
        obj->transform()->SetParent(parent.Get(), true);
    }
    // The base resolved the pool's id for this entry: null means the scene has destroyed it already.
    void OnDestroyObject(T* obj) override {
        if (obj) engine::Object::Destroy(obj->gameObject());
    }
};

}  // namespace OrvexGameUtils
