#include "content/match/HeadlessLevelHost.h"

#include "game/racers/RouteCommander.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/GameDatabase.h"
#include "game/data/User.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

HeadlessLevelHost::HeadlessLevelHost() : user_(std::make_unique<User>()) {}

HeadlessLevelHost::HeadlessLevelHost(const HeadlessLevelHost& other)
    : Cloneable(other),
      database(other.database),
      levelDesc(other.levelDesc),
      respawnChoice(other.respawnChoice),
      beginAtOnce(other.beginAtOnce),
      user_(std::make_unique<User>()) {}

// The racers outlive the host only while their scene unloads; they must not keep a profile that is gone.
HeadlessLevelHost::~HeadlessLevelHost() {
    if (PlayerCharacter* human = localPlayer_.Get(); human && human->user == user_.get()) human->AssignUser(nullptr);
}

Level* HeadlessLevelHost::level() const { return level_.Get(); }

PlayerCharacter* HeadlessLevelHost::winner() const { return winner_.Get(); }

void HeadlessLevelHost::Host(Level* level) {
    level_ = level;
    if (!level) return;
    level->InitForGameplay(this);
}

// Nobody holds the stick: the human is steered as the computer racers are, and stays the human.
void HeadlessLevelHost::AssignCommander(PlayerCharacter* chara, const LevelDefinition::PlayerDefinition* def) {
    RouteCommander::AutopilotCommander(chara, def);
}

void HeadlessLevelHost::SetLocalPlayer(PlayerCharacter* player) {
    if (localPlayer_.Get() == player) return;
    if (PlayerCharacter* old = localPlayer_.Get()) old->AssignUser(nullptr);
    localPlayer_ = player;
    if (player) player->AssignUser(user_.get());
}

void HeadlessLevelHost::OnPlayerDeath(PlayerCharacter*, PlayerCharacter*, UI::KillScreen::KillMethod) {
    ++deaths_;
}

void HeadlessLevelHost::ShowGameOverScreen() {
    ++deaths_;
    offerOpen_ = true;
    offerElapsed_ = 0.0f;
}

void HeadlessLevelHost::OnMatchEnd(PlayerCharacter* winner) {
    matchEnded_ = true;
    winner_ = winner;
    hadWinner_ = winner != nullptr;
    offerOpen_ = false;
}

// The offer runs on real time: the level stopped game time when the human died.
void HeadlessLevelHost::Update() {
    Level* level = level_.Get();
    if (!level) return;
    if (beginAtOnce && !begun_) {
        begun_ = true;
        level->BeginMatch();
    }
    if (!offerOpen_) return;
    offerElapsed_ += engine::Time::unscaledDeltaTime();
    if (offerElapsed_ >= RESPAWN_DECISION_DELAY) AnswerRespawnOffer();
}

void HeadlessLevelHost::AnswerRespawnOffer() {
    offerOpen_ = false;
    Level* level = level_.Get();
    if (!level || level->matchEnded) return;
    if (respawnChoice == RespawnChoice::Accept) {
        ++respawns_;
        level->RespawnLocalPlayerAndContinue();
    } else {
        level->EndLevel(nullptr);
    }
}

}  // namespace Stackfall
