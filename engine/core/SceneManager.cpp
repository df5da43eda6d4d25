/*
 * Maps scene names to the functions that fill them, in one table shared by the whole process, and
 * forwards loading and scene queries to the current runtime. Registration needs no runtime, but
 * the forwarding calls do.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::map<std::string, SceneBuilder>& Builders() {
    // The empty scene starts with a builder that does nothing, so it can be loaded without being
    // registered.
    static std::map<std::string, SceneBuilder> builders = {{SceneManager::EMPTY_SCENE, [](Scene&) {}}};
    return builders;
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    Builders()[name] = std::move(builder);
}

void SceneManager::UnregisterScene(const std::string& name) {
    if (name != EMPTY_SCENE) Builders().erase(name);
}

bool SceneManager::HasScene(const std::string& name) {
    return Builders().count(name) != 0;
}

std::vector<std::string> SceneManager::RegisteredScenes() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

// The pointer lasts until that name is unregistered; adding other names does not move map entries.
const SceneBuilder* SceneManager::FindBuilder(const std::string& name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return Runtime::Current().LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Runtime::Current().LoadSceneAsync(name, mode);
}

Scene* SceneManager::GetActiveScene() {
    return Runtime::Current().activeScene();
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    // If a scene is loaded twice additively, the earlier one is found.
    for (Scene* scene : Runtime::Current().loadedScenes()) {
        if (scene->name() == name) return scene;
    }
    return nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(Runtime::Current().loadedScenes().size());
}

Scene* SceneManager::GetSceneAt(int index) {
    // Indexes follow loadedScenes, so they shift when a scene is unloaded.
    auto scenes = Runtime::Current().loadedScenes();
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[static_cast<size_t>(index)]
                                                                 : nullptr;
}

}  // namespace engine
