#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// The application's loadable templates by path. A builder registered for a path makes the template (an
// inactive root object, kept across scene loads) the first time the path is loaded; later loads return the
// same template while it lives.
class Resources {
public:
    using Builder = std::function<GameObject*()>;

    static void Register(const std::string& path, Builder builder);
    static void Unregister(const std::string& path);
    static bool Has(const std::string& path);
    // Null for a path without a builder, for a builder that makes nothing, and when no runtime is running.
    static GameObject* Load(const std::string& path);
};

}  // namespace engine
