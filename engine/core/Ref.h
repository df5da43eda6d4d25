#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/CloneContext.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

// How scene objects refer to each other: an id that reads as absent once its object is destroyed, even after
// the slot is reused. Copies made while a hierarchy is instantiated are remapped to the copied objects.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(IdOf(object)) {}
    Ref(const Ref& other) : id_(CloneContext::Remap(other.id_)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(T* object) {
        id_ = IdOf(object);
        return *this;
    }

    T* Get() const {
        Object* object = ObjectRegistry::Resolve(id_);
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* object = Get();
        assert(object && "Ref is absent");
        return object;
    }
    T& operator*() const { return *operator->(); }

    ObjectId id() const { return id_; }
    // Set, whether or not the object still lives (a destroyed reference is set but absent).
    bool IsSet() const { return !id_.IsNull(); }
    void Reset() { id_ = ObjectId{}; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* object) const { return Get() == object; }

private:
    static ObjectId IdOf(T* object) {
        if (!object) return ObjectId{};
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<Object*>(object)->instanceId();
        } else {
            Object* base = dynamic_cast<Object*>(object);
            return base ? base->instanceId() : ObjectId{};
        }
    }

    ObjectId id_;
};

// The "present" test for any pointer or reference: set and not destroyed.
template <class T>
bool IsPresent(const Ref<T>& ref) {
    return static_cast<bool>(ref);
}

}  // namespace engine
