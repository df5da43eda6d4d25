#pragma once

#include <memory>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"
#include "game/level/ILevelHost.h"

namespace Stackfall {

class GameDatabase;
class Level;
class PlayerCharacter;
class User;

// Runs a level's match with nobody at the screen: it hands the level the level being played, the content
// and a fresh profile that is never saved, steers the human with the route autopilot and the others with
// their own commander, answers the human's respawn offer after a second of real time, and keeps the count
// of what happened for a report. It lives on its own object in the level's scene, so the level can hold it
// like any scene component.
class HeadlessLevelHost : public engine::Cloneable<HeadlessLevelHost, OrvexGameUtils::ComponentBase>,
                          public ILevelHost {
public:
    enum class RespawnChoice { Accept, Decline };

    // Real (unscaled) seconds the respawn offer stands before it is answered.
    static constexpr float RESPAWN_DECISION_DELAY = 1.0f;

    std::shared_ptr<GameDatabase> database;
    const MapDefinition::LevelDescription* levelDesc = nullptr;
    RespawnChoice respawnChoice = RespawnChoice::Accept;
    // Begin the match at the first frame after the set-up; off, the caller begins it.
    bool beginAtOnce = true;

    HeadlessLevelHost();
    // A copy starts with a fresh profile and nothing counted.
    HeadlessLevelHost(const HeadlessLevelHost& other);
    ~HeadlessLevelHost() override;

    // Sets the match up in the level (Level::InitForGameplay) with this host.
    void Host(Level* level);

    Level* level() const;
    bool matchEnded() const { return matchEnded_; }
    // None after a match without a winner, and before the end.
    PlayerCharacter* winner() const;
    bool hasWinner() const { return hadWinner_; }
    int deaths() const { return deaths_; }
    int respawns() const { return respawns_; }
    bool respawnOfferOpen() const { return offerOpen_; }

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
    void AnswerRespawnOffer();

    std::unique_ptr<User> user_;
    engine::Ref<Level> level_;
    engine::Ref<PlayerCharacter> localPlayer_;
    engine::Ref<PlayerCharacter> winner_;
    bool hadWinner_ = false;
    bool matchEnded_ = false;
    bool begun_ = false;
    bool offerOpen_ = false;
    float offerElapsed_ = 0.0f;
    int deaths_ = 0;
    int respawns_ = 0;
};

}  // namespace Stackfall
