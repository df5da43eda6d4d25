#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace Stackfall {

class MapDefinition;

// The picture of one map on the map screen: a themed card with the map's name and one level marker per
// level, laid out as a winding path from the bottom up, and the highlight that marks the current level.
// Also the map's thumbnail for the map list. Maps take their theme (colours, scenery) from their place
// in the game.
class MapPictureTemplate {
public:
    static constexpr engine::Vector2 SIZE = {1000.0f, 1400.0f};

    struct Theme {
        engine::Color ground;
        engine::Color edge;
        engine::Color scenery;
        engine::Color ribbon;
    };
    static const Theme& ThemeFor(int mapIndex);

    // A new inactive root object holding the picture's template.
    static engine::GameObject* Build(const std::string& displayName, int levelCount, int mapIndex);
    // A new inactive root object whose image is the map's thumbnail.
    static engine::GameObject* BuildThumbnail(int mapIndex);
    // Registers both under the paths the map names (replacing what was there).
    static void Publish(const MapDefinition& map, int mapIndex);

    // Where marker i of n sits on the path, relative to the picture's centre.
    static engine::Vector2 MarkerPosition(int index, int count);

private:
    static void BuildScenery(engine::GameObject* root, const Theme& theme, int mapIndex);
    static void BuildPath(engine::GameObject* root, int count);
    static void BuildMarker(engine::GameObject* markers, int index, engine::Vector2 position);
    static engine::GameObject* BuildHighlight(engine::GameObject* root);
};

}  // namespace Stackfall
