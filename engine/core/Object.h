#pragma once

#include <string>

#include "engine/core/ObjectId.h"

namespace engine {

class GameObject;
class Transform;

// Base of game objects and components: a registered id that references resolve through.
class Object {
public:
    Object();
    // A copy gets its own id: the one reserved for it when a hierarchy is instantiated, else a new one.
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId instanceId() const { return id_; }
    virtual std::string name() const = 0;

    // Still present, but destroyed at the end of the frame.
    bool isBeingDestroyed() const { return pendingDestroy_; }

    // Deferred: marks the object and destroys it (children with it) at the end of the frame.
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(Object* object);

    // Deep copy of the original's hierarchy under `parent` (local pose kept) or at the active scene's root.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    template <class T>
    static T* Instantiate(const T* original, Transform* parent = nullptr) {
        return static_cast<T*>(InstantiateObject(original, parent));
    }

private:
    static Object* InstantiateObject(const Object* original, Transform* parent);

    ObjectId id_;
    bool pendingDestroy_ = false;
    bool destroying_ = false;  // its destroy notifications have begun; nothing may re-enable it
    friend class Runtime;
};

}  // namespace engine
