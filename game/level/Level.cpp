#include "game/level/Level.h"

#include "game/level/Bridge.h"
#include "game/level/BridgeStep.h"
#include "game/level/LevelFloor.h"
#include "game/level/PlayerPickable.h"
#include "game/level/PlayerSpawnPoint.h"
#include "game/racers/PlayerCamera.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

Level::Level() = default;
Level::Level(const Level& other) : engine::Cloneable<Level, OrvexGameUtils::ComponentBase>(other) {}
Level::~Level() = default;
void Level::OnInitComponent() {}
void Level::InitLevel() {}
void Level::OnPlayersReady() {}
void Level::ReadjustBridges(float) {}
int Level::GetPlayerFactionMask() const { return 0; }
void Level::AddPlayer(PlayerCharacter*) {}
void Level::RemovePlayer(PlayerCharacter*) {}
Brick* Level::CreateBrick() { return nullptr; }
void Level::RegisterLooseBrick(Brick*) {}
void Level::RemoveLooseBrick(Brick*) {}
void Level::OnDisposeBrick(Brick*) {}
void Level::OnBrickDespawn(Brick*) {}
void Level::OnBrickPutDown(Brick*, Bridge*) {}
void Level::OnBrickDeath(Brick*) {}
engine::Color Level::GetFactionColor(int) const { return engine::Color::white(); }
void Level::SetFactionColor(int, const engine::Color&) {}
void Level::SetUpBrickPool() {}
void Level::CollectChildren() {}

}  // namespace Stackfall
