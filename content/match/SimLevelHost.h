#pragma once

#include <memory>
#include <vector>

#include "content/match/SimHumanMode.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"
#include "game/level/ILevelHost.h"

namespace Stackfall {

class GameDatabase;
class Level;
class PlayerCharacter;
class User;

// The host of a simulated match: hands the level its description, the content and a profile that is never
// saved; puts a PlayerAICommander on every computer racer with its level settings and fills the human's
// seat as the chosen mode says. The human's death is answered with a respawn at once, and every death is
// counted against the racer that died, so a run of matches can report them.
class SimLevelHost : public engine::Cloneable<SimLevelHost, OrvexGameUtils::ComponentBase>, public ILevelHost {
public:
    std::shared_ptr<GameDatabase> database;
    const MapDefinition::LevelDescription* levelDesc = nullptr;
    SimHumanMode humanMode = SimHumanMode::Ai;

    SimLevelHost();
    // A copy starts with a fresh profile and nothing counted.
    SimLevelHost(const SimLevelHost& other);
    ~SimLevelHost() override;

    void Host(Level* level);
    // Forgets what the last match counted: before each match.
    void ClearCounts();

    Level* level() const;
    bool matchEnded() const { return matchEnded_; }
    // None after a match without a winner, and before the end.
    PlayerCharacter* winner() const;
    int humanRespawns() const { return humanRespawns_; }
    // Deaths of the racer at this index of the level's players.
    int DeathsOf(const PlayerCharacter* chara) const;

    // ILevelHost
    const MapDefinition::LevelDescription* GetLevelDescription() const override { return levelDesc; }
    GameDatabase* GetGameDatabase() const override { return database.get(); }
    User* GetUser() const override { return user_.get(); }
    void AssignCommander(PlayerCharacter* chara, const LevelDefinition::PlayerDefinition* def) override;
    void SetLocalPlayer(PlayerCharacter* player) override;
    void OnPlayerDeath(PlayerCharacter* victim, PlayerCharacter* aggressor,
                       UI::KillScreen::KillMethod killMethod) override;
    void ShowGameOverScreen() override;
    void OnMatchEnd(PlayerCharacter* winner) override;

    void Update() override;

private:
    void SeatTheHuman(PlayerCharacter& chara);
    void CountDeath(PlayerCharacter* chara);

    std::unique_ptr<User> user_;
    engine::Ref<Level> level_;
    engine::Ref<PlayerCharacter> localPlayer_;
    engine::Ref<PlayerCharacter> winner_;
    bool matchEnded_ = false;
    bool respawnDue_ = false;
    int humanRespawns_ = 0;
    // Deaths by racer, in the order racers died first; a handful at most.
    std::vector<engine::Ref<PlayerCharacter>> dead_;
    std::vector<int> deaths_;
};

}  // namespace Stackfall
