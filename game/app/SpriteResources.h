#pragma once

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace Stackfall::UI {

// Pictures named by content records. A picture is published among the loadable resources as a template
// that holds one image; its sprite is the picture.
class SpriteResources {
public:
    // Null for an empty path, a path nothing is registered under, or a template without an image.
    static std::shared_ptr<const engine::Sprite> Load(const std::string& path);
};

}  // namespace Stackfall::UI
