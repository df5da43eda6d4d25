#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

// A node of the scene: name, layer, tag, active flag, its components ([0] is the transform) and its children.
class GameObject final : public Object {
public:
    // A new object under `parent`, or at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first active object with this name in the loaded scenes, or null.
    static GameObject* Find(const std::string& name);
    // Every object of the loaded scenes in scene order: scenes in load order, depth first, parent first.
    static void CollectAll(std::vector<GameObject*>& out, bool includeInactive);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        std::vector<GameObject*> all;
        CollectAll(all, includeInactive);
        for (GameObject* go : all) {
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<GameObject*> all;
        CollectAll(all, includeInactive);
        std::vector<T*> out;
        for (GameObject* go : all) go->GetComponents(out);
        return out;
    }

    ~GameObject() override;

    std::string name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const;  // inline, at the end of Transform.h where that class is complete
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Self first, then descendants depth first in child order; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (const auto& child : children_) child->GetComponentsInChildren(includeInactive, out);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(includeInactive, out);
        return out;
    }
    // Self first, then ancestors; inactive objects are passed over unless asked for.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parent_) {
            if (!includeInactive && !go->activeInHierarchy_) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The hierarchy, as Transform and the runtime use it.
    GameObject* parentObject() const { return parent_; }
    int childObjectCount() const { return static_cast<int>(children_.size()); }
    GameObject* childObject(int index) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);  // negative: last

private:
    explicit GameObject(std::string name);
    GameObject(const GameObject& other);  // settings only; Instantiate copies the rest

    void AttachComponent(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<GameObject>>& OwnerList() const;
    std::unique_ptr<GameObject> Detach();
    void Reparent(GameObject* newParent);
    void SetSceneRecursive(Scene* scene);
    void RefreshActivation(bool force = false);
    void UpdateHierarchyFlags(bool force, std::vector<ObjectId>* changed);
    std::unique_ptr<GameObject> CloneHierarchy() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;

    friend class Transform;
    friend class Runtime;
    friend class Object;
    friend class Scene;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/Transform.h"
