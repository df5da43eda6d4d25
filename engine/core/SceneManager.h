#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name. Builders are registered once per process; loading runs on the current runtime.
class SceneManager {
public:
    static constexpr const char* EMPTY_SCENE = "Empty";

    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static void UnregisterScene(const std::string& name);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> RegisteredScenes();

    // Inside a frame the load happens at the end of it; outside, at once. False for an unknown name.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);

    static const SceneBuilder* FindBuilder(const std::string& name);
};

}  // namespace engine
