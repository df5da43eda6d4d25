/*
 * Builds, moves, copies and searches the tree of game objects. An object is owned by exactly one
 * list, its parent's children or its scene's roots, and parent_ and scene_ must agree with that
 * list. Creating and instantiating both link the object into the tree first and then call
 * RefreshActivation, which settles the active flags and lets the runtime notify components.
 * Copying runs inside a CloneContext so that references within the hierarchy can be redirected to
 * the copies.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneContext.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // The transform takes slot 0, which AttachComponent relies on when it swaps in a specialised
    // one.
    components_.push_back(std::make_unique<Transform>());
    components_.back()->gameObject_ = this;
}

// Copies the plain settings but no components, children, parent or scene; CloneHierarchy adds the
// first two, the transform included.
GameObject::GameObject(const GameObject& other)
    : Object(other),
      name_(other.name_),
      tag_(other.tag_),
      layer_(other.layer_),
      activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() {
    // Children first, then components, so no component outlives the object it belongs to.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        go->parent_ = p;
        go->scene_ = p->scene_;
        p->children_.push_back(std::move(owned));
    } else {
        Scene* scene = Runtime::Current().activeScene();
        go->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    // Forced, so the new object is reported to the runtime even if its active flag did not change,
    // as under an inactive parent.
    go->RefreshActivation(true);
    return go;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {0} of [{1}] is outside 0..31\n", layer, name_);
        return;
    }
    // Touches the transform only on a real change; an out-of-range layer has already been refused
    // and the old one kept.
    if (layer != layer_) transform()->Touch();
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void GameObject::RefreshActivation(bool force) {
    // Every flag of the subtree settles first, so a component told of its change already sees its
    // children's final state; then components hear it in scene order.
    if (!Runtime::HasCurrent()) {
        UpdateHierarchyFlags(force, nullptr);
        return;
    }
    Runtime& runtime = Runtime::Current();
    // Holds ids rather than pointers: a component notified early in the loop may destroy an object
    // further on, whose id then no longer resolves and is skipped.
    std::vector<ObjectId>& changed = runtime.AcquireActivationList();
    UpdateHierarchyFlags(force, &changed);
    for (size_t i = 0; i < changed.size(); ++i) {
        if (auto* go = dynamic_cast<GameObject*>(ObjectRegistry::Resolve(changed[i]))) {
            runtime.RefreshComponentsOf(go);
        }
    }
    runtime.ReleaseActivationList();
}

void GameObject::UpdateHierarchyFlags(bool force, std::vector<ObjectId>* changed) {
    // A root counts as active only once it belongs to a scene, so a copy not yet linked in stays
    // inactive.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
    bool now = activeSelf_ && parentActive;
    // If this flag stays the same, nothing changes for the children either, so the subtree is
    // skipped unless forced.
    if (now == activeInHierarchy_ && !force) return;
    activeInHierarchy_ = now;
    // Added before the children, which puts parents ahead of them in the list.
    if (changed) changed->push_back(instanceId());
    for (auto& child : children_) child->UpdateHierarchyFlags(force, changed);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    if (auto* replacement = dynamic_cast<Transform*>(component.get())) {
        // A specialised transform (a UI rect) takes the place and pose of the plain one.
        replacement->CopyPoseFrom(*transform());
        // Destroys the old transform, so its pose has to be copied beforehand, and pointers to it
        // are invalid from here on.
        components_.front() = std::move(component);
        return;
    }
    components_.push_back(std::move(component));
    Component* added = components_.back().get();
    // Done after the component is linked and stored, so that its callbacks can already reach the
    // game object.
    if (auto* b = dynamic_cast<Behaviour*>(added); b && Runtime::HasCurrent()) {
        Runtime::Current().RefreshBehaviour(b);
    }
}

GameObject* GameObject::childObject(int index) const {
    return index >= 0 && index < childObjectCount() ? children_[static_cast<size_t>(index)].get() : nullptr;
}

// The list that holds this object's unique_ptr. It follows parent_, so it is right only while
// parent_ matches the actual owner.
std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() const {
    if (parent_) return parent_->children_;
    assert(scene_);
    return scene_->roots_;
}

int GameObject::siblingIndex() const {
    const auto& list = OwnerList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = OwnerList();
    int current = siblingIndex();
    if (current < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    // An index out of range, negative ones included, means the last place.
    int target = index < 0 || index > last ? last : index;
    if (target == current) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // The target is the final index, with no correction after the erase: moving A to 2 in A B C D
    // leaves B C D, then gives B C A D.
    list.insert(list.begin() + target, std::move(self));
}

// The caller must keep the returned pointer, or the object and its subtree are destroyed. parent_
// and scene_ still name the old place.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void GameObject::Reparent(GameObject* newParent) {
    // Without a new parent the object becomes a root of the scene it is already in.
    Scene* scene = newParent ? newParent->scene_ : scene_;
    // Must come before parent_ changes, because Detach finds the owning list through it.
    std::unique_ptr<GameObject> owned = Detach();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
    } else {
        scene->roots_.push_back(std::move(owned));
    }
    SetSceneRecursive(scene);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// The copy has no scene and has not been activated; InstantiateObject does both once the whole
// tree exists.
std::unique_ptr<GameObject> GameObject::CloneHierarchy() const {
    std::unique_ptr<GameObject> copy(new GameObject(*this));
    for (const auto& component : components_) {
        std::unique_ptr<Component> c = component->Clone();
        // A subclass that inherits Clone from a Cloneable base yields a copy of that base type,
        // without its own part. This is logged, and the base copy is still attached.
        if (typeid(*c) != typeid(*component)) {
            Log::Error("Component {0} on [{1}] cannot be copied: it lacks its own Clone\n",
                       typeid(*component).name(), name_);
        }
        c->gameObject_ = copy.get();
        copy->components_.push_back(std::move(c));
    }
    for (const auto& child : children_) {
        std::unique_ptr<GameObject> childCopy = child->CloneHierarchy();
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

namespace {

// Covers the whole subtree before anything is copied, so a component on the root can refer to a
// child whose copy is made later.
void ReserveIds(const GameObject* go, CloneContext& context) {
    context.Reserve(go->instanceId());
    for (const auto& c : go->components()) context.Reserve(c->instanceId());
    for (int i = 0; i < go->childObjectCount(); ++i) ReserveIds(go->childObject(i), context);
}

void CollectFrom(GameObject* go, std::vector<GameObject*>& out, bool includeInactive) {
    // Skipping the entire subtree loses nothing, as objects below an inactive one are inactive
    // too.
    if (!includeInactive && !go->activeInHierarchy()) return;
    out.push_back(go);
    for (int i = 0; i < go->childObjectCount(); ++i) CollectFrom(go->childObject(i), out, includeInactive);
}

}  // namespace

// Given a component, copies its whole game object with the children and returns the matching
// component of the copy.
Object* Object::InstantiateObject(const Object* original, Transform* parent) {
    const GameObject* source = dynamic_cast<const GameObject*>(original);
    if (!source) {
        if (auto* c = dynamic_cast<const Component*>(original)) source = c->gameObject();
    }
    if (!source) {
        Log::Error("Instantiate was given nothing to copy\n");
        return nullptr;
    }
    Runtime& runtime = Runtime::Current();
    std::unique_ptr<GameObject> copy;
    ObjectId wanted;
    {
        CloneContext context;
        ReserveIds(source, context);
        copy = source->CloneHierarchy();
        // Looked up while the context is alive, since the mapping is gone after this block.
        wanted = context.Map(original->instanceId());
        context.ReleaseUnbound();
    }
    GameObject* go = copy.get();
    if (parent) {
        go->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(std::move(copy));
    } else {
        runtime.activeScene()->roots_.push_back(std::move(copy));
    }
    // Has to precede the activation, which treats a root without a scene as inactive.
    go->SetSceneRecursive(go->parent_ ? go->parent_->scene_ : runtime.activeScene());
    go->RefreshActivation(true);
    // Resolved again by id because callbacks during activation may have destroyed the copy; the
    // result is then null.
    return ObjectRegistry::Resolve(wanted);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    // The cast holds because a game object's id maps to that of its copy, also a game object.
    return static_cast<GameObject*>(InstantiateObject(original, parent));
}

void Object::Destroy(Object* object) {
    Runtime::Current().Destroy(object);
}
void Object::DestroyImmediate(Object* object) {
    Runtime::Current().DestroyImmediate(object);
}
void Object::DontDestroyOnLoad(Object* object) {
    Runtime::Current().DontDestroyOnLoad(object);
}

// Appends to out without clearing it, scene by scene, with parents before their children.
void GameObject::CollectAll(std::vector<GameObject*>& out, bool includeInactive) {
    for (Scene* scene : Runtime::Current().loadedScenes()) {
        for (int i = 0; i < scene->rootCount(); ++i) CollectFrom(scene->GetRoot(i), out, includeInactive);
    }
}

// Sees active objects only; if several share the name, the first in scene order wins. It collects
// the whole tree on each call, so the cost grows with the number of active objects.
GameObject* GameObject::Find(const std::string& name) {
    std::vector<GameObject*> all;
    CollectAll(all, false);
    for (GameObject* go : all) {
        if (go->name_ == name) return go;
    }
    return nullptr;
}

}  // namespace engine
