/*
 * Loads the template registered under a path and hands out a shared pointer to its image's sprite;
 * nothing is instantiated or cached here.
 */
#include "game/app/SpriteResources.h"

#include "engine/core/GameObject.h"
#include "engine/services/Resources.h"
#include "engine/ui/Image.h"

namespace Stackfall::UI {

std::shared_ptr<const engine::Sprite> SpriteResources::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    engine::GameObject* holder = engine::Resources::Load(path);
    const engine::Image* image = holder ? holder->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

}  // namespace Stackfall::UI
