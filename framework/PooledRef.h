#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/Ref.h"

namespace OrvexGameUtils {

// How a pool of scene objects holds one of them: by id, so an object the scene destroyed behind the pool's
// back (its parent went with a level) reads as null rather than as freed memory. Reads as a plain pointer,
// so owners walk the pool's lists as they always have; a destroyed entry is a null one.
template <class T>
class PooledRef {
public:
    PooledRef() = default;
    PooledRef(T* object) : ref_(object) {}
    // The pool's own bookkeeping is never remapped, not even when a copy is made while a hierarchy is being
    // instantiated (assignment of a reference never remaps).
    PooledRef(const PooledRef& other) { ref_ = other.ref_; }
    PooledRef& operator=(const PooledRef& other) = default;
    PooledRef& operator=(T* object) {
        ref_ = object;
        return *this;
    }

    T* Get() const { return ref_.Get(); }
    operator T*() const { return ref_.Get(); }
    T* operator->() const { return ref_.operator->(); }
    engine::ObjectId id() const { return ref_.id(); }

private:
    engine::Ref<T> ref_;
};

}  // namespace OrvexGameUtils
