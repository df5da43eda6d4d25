/*
 * Runs the host's side of a match through callbacks from the level. Host hands this object to the
 * level, which asks it for commanders and a local player and reports deaths and the end. A human's
 * death only raises a flag, and Update turns that flag into the respawn. Counts pile up across
 * matches until ClearCounts, so they must be read before it is called.
 */
#include "content/match/SimLevelHost.h"

#include "content/match/HumanProxyCommander.h"
#include "engine/core/GameObject.h"
#include "game/data/GameDatabase.h"
#include "game/data/User.h"
#include "game/level/Level.h"
#include "game/racers/PlayerAICommander.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerInputCommander.h"

namespace Stackfall {

SimLevelHost::SimLevelHost() : user_(std::make_unique<User>()) {}

SimLevelHost::SimLevelHost(const SimLevelHost& other)
    : Cloneable(other),
      database(other.database),
      levelDesc(other.levelDesc),
      humanMode(other.humanMode),
      user_(std::make_unique<User>()) {}

// The racers outlive the host only while their scene unloads; they must not keep a profile that is gone.
SimLevelHost::~SimLevelHost() {
    if (PlayerCharacter* human = localPlayer_.Get(); human && human->user == user_.get()) human->AssignUser(nullptr);
}

// The level is stored before InitForGameplay, so a callback made during that call already finds
// it.
void SimLevelHost::Host(Level* level) {
    level_ = level;
    if (level) level->InitForGameplay(this);
}

void SimLevelHost::ClearCounts() {
    matchEnded_ = false;
    respawnDue_ = false;
    winner_ = nullptr;
    humanRespawns_ = 0;
    dead_.clear();
    deaths_.clear();
}

Level* SimLevelHost::level() const { return level_.Get(); }

PlayerCharacter* SimLevelHost::winner() const { return winner_.Get(); }

// Both lists share one index; a racer that hasn't died since the last ClearCounts has no entry and
// gives 0.
int SimLevelHost::DeathsOf(const PlayerCharacter* chara) const {
    for (size_t i = 0; i < dead_.size(); ++i) {
        if (dead_[i].Get() == chara) return deaths_[i];
    }
    return 0;
}

void SimLevelHost::AssignCommander(PlayerCharacter* chara, const LevelDefinition::PlayerDefinition* def) {
    if (!chara) return;
    // A missing definition marks the human's seat; computer racers come with one.
    if (!def) {
        SeatTheHuman(*chara);
        return;
    }
    chara->MakeAIControllerPlayer()->ApplyConfig(def->ai);
}

// The human's seat on the first computer racer's settings, on the scripted stand-in, or standing still;
// in every case still the local player.
void SimLevelHost::SeatTheHuman(PlayerCharacter& chara) {
    switch (humanMode) {
        case SimHumanMode::Ai: {
            const LevelDefinition* def = levelDesc ? levelDesc->levelDef.Get() : nullptr;
            PlayerAICommander* ai = chara.MakeAIControllerPlayer();
            // Without a level definition or players in it, the commander keeps the settings it was
            // made with.
            if (def && !def->players.empty()) ai->ApplyConfig(def->players.front().ai);
            break;
        }
        case SimHumanMode::Proxy: {
            auto* proxy = chara.GetComponent<HumanProxyCommander>();
            // An existing proxy is used again, so seating the same racer for another match adds no
            // second one.
            if (!proxy) proxy = chara.gameObject()->AddComponent<HumanProxyCommander>();
            proxy->SetEnabled(true);
            chara.AssignCommander(proxy);
            break;
        }
        case SimHumanMode::Idle: {
            PlayerInputCommander* input = chara.MakeLocalPlayer();
            // No axes to read: the stick stays in the middle.
            input->horzAxisName.clear();
            input->vertAxisName.clear();
            break;
        }
    }
    // Set after the switch, so the seat ends as the local player whatever the commander change did
    // to the flag.
    chara.isLocalPlayer = true;
}

void SimLevelHost::SetLocalPlayer(PlayerCharacter* player) {
    if (localPlayer_.Get() == player) return;
    // The old player lets go of the profile before the new one takes it, so the two don't share
    // it.
    if (PlayerCharacter* old = localPlayer_.Get()) old->AssignUser(nullptr);
    localPlayer_ = player;
    if (player) player->AssignUser(user_.get());
}

void SimLevelHost::OnPlayerDeath(PlayerCharacter* victim, PlayerCharacter*, UI::KillScreen::KillMethod) {
    CountDeath(victim);
}

// The level calls this inside the death's own handling; the respawn waits for the next update.
void SimLevelHost::ShowGameOverScreen() {
    CountDeath(localPlayer_.Get());
    respawnDue_ = true;
}

void SimLevelHost::OnMatchEnd(PlayerCharacter* winner) {
    matchEnded_ = true;
    winner_ = winner;
    // A respawn still waiting from a death just before the end is dropped with the match.
    respawnDue_ = false;
}

void SimLevelHost::Update() {
    if (!respawnDue_) return;
    // Lowered before the respawn, so a death raised during that call can ask for another one.
    respawnDue_ = false;
    Level* level = level_.Get();
    if (!level || level->matchEnded) return;
    ++humanRespawns_;
    level->RespawnLocalPlayerAndContinue();
}

// Racers dying in the order A, B, A leave dead_ as {A, B} and deaths_ as {2, 1}; the two lists
// must grow together.
void SimLevelHost::CountDeath(PlayerCharacter* chara) {
    if (!chara) return;
    for (size_t i = 0; i < dead_.size(); ++i) {
        if (dead_[i].Get() == chara) {
            ++deaths_[i];
            return;
        }
    }
    dead_.emplace_back(chara);
    deaths_.push_back(1);
}

}  // namespace Stackfall
