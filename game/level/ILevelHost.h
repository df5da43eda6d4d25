#pragma once

#include "game/app/KillScreen.h"
#include "game/data/LevelDefinition.h"
#include "game/data/MapDefinition.h"

namespace Stackfall {

class GameDatabase;
class PlayerCharacter;
class User;

// What a level needs from the mode that runs its match: the level being played, the content and the
// player's profile, and somewhere to report the human racer, deaths and the end. The gameplay mode and the
// headless match host implement it; the level holds it by reference, so the host is a scene component.
class ILevelHost {
public:
    virtual ~ILevelHost() = default;

    // None when the level was opened on its own.
    virtual const MapDefinition::LevelDescription* GetLevelDescription() const = 0;
    virtual GameDatabase* GetGameDatabase() const = 0;
    virtual User* GetUser() const = 0;

    // Gives a racer that was just built what steers it: def is the computer racer's definition, none for
    // the human one.
    virtual void AssignCommander(PlayerCharacter* chara, const LevelDefinition::PlayerDefinition* def) = 0;
    virtual void SetLocalPlayer(PlayerCharacter* player) = 0;
    virtual void OnPlayerDeath(PlayerCharacter* victim, PlayerCharacter* aggressor,
                               UI::KillScreen::KillMethod killMethod) = 0;
    // The human racer died: offer the respawn (the level has paused the match).
    virtual void ShowGameOverScreen() = 0;
    // The winner is none when every racer, or every human racer, died or the player gave up.
    virtual void OnMatchEnd(PlayerCharacter* winner) = 0;
};

}  // namespace Stackfall
