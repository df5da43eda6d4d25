#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

class LevelLoader;

// The loading screen: a full panel in the sky's colours with the level's number, a bar that fills with the
// load and "Loading N%" under it. It covers everything below it, so nothing takes presses while it shows.
class LoadingScreenLayout {
public:
    static LevelLoader* Build(engine::GameObject* canvas);
};

}  // namespace Stackfall
