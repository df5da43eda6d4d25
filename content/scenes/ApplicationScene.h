#pragma once

#include <filesystem>

namespace engine {
class GameObject;
class Scene;
}

namespace Stackfall {

// The scene the game starts in: the application root with the content database, the profile's owner,
// interface sounds, adverts and every screen of the game below it on one portrait canvas, each screen
// inactive until it starts. The root survives the level scenes that come and go.
class ApplicationScene {
public:
    static constexpr const char* NAME = "Application";

    // STACKFALL_CONTENT_DIR when set, else share/stackfall beside the installed program's bin folder, else
    // the build's own content folder; the database is its "data".
    static std::filesystem::path DefaultContentFolder();
    // Registers the scene; each build reads the database from `contentFolder`/data.
    static void Register(const std::filesystem::path& contentFolder = DefaultContentFolder());
    static void Build(engine::Scene& scene, const std::filesystem::path& contentFolder);
    // The menus' sky, filling `parent`: soft bands from blue to violet with a few light bubbles.
    static void BuildBackground(engine::GameObject* parent);
};

}  // namespace Stackfall
