/*
 * Keeps one table for the whole process, from path to builder and the object last built from it.
 * Load builds on demand and reuses the object until its Ref comes back null, after which the next
 * Load builds again.
 */
#include "engine/services/Resources.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

struct Entry {
    Resources::Builder builder;
    Ref<GameObject> loaded;
};

std::map<std::string, Entry>& Registry() {
    // Created on the first call, so static initialisers in other source files can register paths
    // already.
    static std::map<std::string, Entry> registry;
    return registry;
}

}  // namespace

void Resources::Register(const std::string& path, Builder builder) {
    // Registering a path again also forgets its loaded object without destroying it, so the next
    // Load runs the new builder.
    Registry()[path] = {std::move(builder), {}};
}

void Resources::Unregister(const std::string& path) {
    Registry().erase(path);
}

bool Resources::Has(const std::string& path) {
    return Registry().count(path) > 0;
}

GameObject* Resources::Load(const std::string& path) {
    auto it = Registry().find(path);
    if (it == Registry().end() || !Runtime::HasCurrent()) return nullptr;
    // Map entries stay in place when others are added, so a builder may register or load other
    // paths. It must not unregister its own, which would leave this reference dangling.
    Entry& entry = it->second;
    if (GameObject* loaded = entry.loaded.Get()) return loaded;
    GameObject* made = entry.builder ? entry.builder() : nullptr;
    // Nothing is remembered for a failed build, so the next Load calls the builder again.
    if (!made) return nullptr;
    made->SetActive(false);
    if (!made->transform()->parent()) Object::DontDestroyOnLoad(made);
    entry.loaded = made;
    return made;
}

}  // namespace engine
