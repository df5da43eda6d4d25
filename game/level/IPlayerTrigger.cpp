/*
 * Searches an object and its ancestors for the nearest trigger implementer; null gives null.
 */
#include "game/level/IPlayerTrigger.h"

#include "engine/core/GameObject.h"

namespace Stackfall {

IPlayerTrigger* IPlayerTrigger::FindFor(const engine::GameObject* volumeObject) {
    return volumeObject ? volumeObject->GetComponentInParent<IPlayerTrigger>() : nullptr;
}

}  // namespace Stackfall
