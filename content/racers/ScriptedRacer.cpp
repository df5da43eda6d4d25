/*
 * Clones the racer template that the settings choose and configures the copy: faction, commander
 * and skin come first, and only then is it assigned to the level and activated.
 */
#include "content/racers/ScriptedRacer.h"

#include "content/racers/RacerTemplates.h"
#include "content/racers/ScriptedCommander.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/services/Resources.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerSkin.h"

namespace Stackfall {

PlayerCharacter* ScriptedRacer::Spawn(Level* level, const Settings& settings) {
    engine::GameObject* prefab =
        engine::Resources::Load(settings.localPlayer ? RacerTemplates::PLAYER_PATH : RacerTemplates::NPC_PATH);
    // Nothing has been instantiated yet, so this return leaves no half-built racer behind.
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Object::Instantiate(prefab);
    auto* chara = go->GetComponent<PlayerCharacter>();
    // Initialised first, so that what it takes over at init does not undo the skin and commander given.
    chara->InitComponent();
    chara->isLocalPlayer = settings.localPlayer;
    chara->SetFactionId(settings.factionId);
    auto* commander = go->AddComponent<ScriptedCommander>();
    commander->bricksToCollect = settings.bricksToCollect;
    chara->AssignCommander(commander);
    // A skin that fails to load does not stop the spawn: the racer is still assigned, activated
    // and returned, just without a skin attached here.
    if (engine::GameObject* skin = engine::Resources::Load(settings.skinPath)) {
        chara->AttachSkin(engine::Object::Instantiate(skin)->GetComponent<PlayerSkin>());
    }
    chara->AssignToLevel(level);
    go->SetActive(true);
    return chara;
}

}  // namespace Stackfall
