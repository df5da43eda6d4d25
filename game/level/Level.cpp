/*
 * Runs a level from set-up through the match to the podium. Initialising collects the floors,
 * bridges, pickables and spawn points below the level and fills the brick pool; InitForGameplay
 * then builds the racers for a host and ends in ResetLevel, after which BeginMatch starts the
 * clock. Deaths, bricks and power-ups are reported here and passed on to floors, bridges,
 * commanders and the host. The flags matchInProgress, matchEnded and matchPaused are shared by
 * these paths, and EndLevel closes the match with or without a winner.
 */
#include "game/level/Level.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/services/Resources.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDatabase.h"
#include "game/data/User.h"
#include "game/level/AIWanderingPoint.h"
#include "game/level/Bridge.h"
#include "game/level/BridgeStep.h"
#include "game/level/FactionMask.h"
#include "game/level/GameLayers.h"
#include "game/level/LevelFloor.h"
#include "game/level/PlayerPickable.h"
#include "game/level/PlayerSpawnPoint.h"
#include "game/level/Podium.h"
#include "game/level/PodiumPlace.h"
#include "game/level/RefLists.h"
#include "game/racers/PlayerCamera.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerCommanderBase.h"
#include "game/racers/PlayerSkin.h"

namespace Stackfall {
namespace {

constexpr const char* BRICK_POOL_ROOT_NAME = "brick-pool-root";
constexpr const char* LOCAL_PLAYER_NAME = "Player-Character";
constexpr const char* PREFAB_MISSING = "Player chara prefab missing!\n";
constexpr float SPAWN_GROUND_CHECK_DIST = 3.0f;
constexpr float FLOOR_RESPAWN_RISE = 2.0f;
constexpr float NOWHERE_RESPAWN_RISE = 50.0f;
constexpr float PODIUM_JUMP_HEIGHT_FACTOR = 0.5f;
constexpr float PODIUM_JUMP_MIN_AIR = 0.1f;
constexpr float PODIUM_JUMP_MAX_AIR = 100.0f;
// Lock masks hold one bit per faction in a signed int.
constexpr int MAX_LOCK_FACTION = 30;

// The racer component of a template loaded by its resource path; null without one.
PlayerCharacter* LoadRacerTemplate(const std::string& path) {
    // An empty path means no template and is never passed to the resource loader.
    engine::GameObject* prefab = path.empty() ? nullptr : engine::Resources::Load(path);
    return prefab ? prefab->GetComponent<PlayerCharacter>() : nullptr;
}

// Humans first; otherwise equal, so a stable sort keeps the scene order.
int CompareLocalFirst(const PlayerCharacter* a, const PlayerCharacter* b) {
    if (a->isLocalPlayer == b->isLocalPlayer) return 0;
    return a->isLocalPlayer ? -1 : 1;
}

}  // namespace

// The reserves only save reallocations; they set no upper limit on the lists.
Level::Level() {
    players.reserve(FACTION_COUNT);
    playersSorted.reserve(FACTION_COUNT);
    npcs.reserve(FACTION_COUNT);
    looseBricks.reserve(100);
    bridges.reserve(16);
    levelFloors.reserve(10);
    pickableItems.reserve(10);
}

// [SECTION] Set-up

void Level::OnInitComponent() {
    GameLayers::Setup();
    if (!brickPoolRoot) {
        engine::GameObject* root = engine::GameObject::Create(BRICK_POOL_ROOT_NAME, transform());
        brickPoolRoot = root->transform();
    }
    SetUpBrickPool();
    InitLevel();
    // Raised last, so listeners find the pool filled, the children collected and main already set.
    onLevelLoad.Raise(this);
}

void Level::SetUpBrickPool() {
    if (!brickPrefab) {
        engine::Log::Error("Level [{0}] has no brick prefab set!", gameObject()->name());
        return;
    }
    brickPool.SetParent(brickPoolRoot.Get());
    brickPool.SetPrefab(brickPrefab.Get());
    // The pool is emptied before it is filled, so a repeated set-up does not add a second reserve
    // to the first.
    brickPool.DestroyAll();
    // The configured capacity can raise the reserve but not take it below MIN_BRICK_POOL.
    brickPool.Allocate(std::max(initialBrickPoolCapacity, MIN_BRICK_POOL));
}

void Level::InitLevel() {
    main = this;
    CollectChildren();
    if (playerCam) playerCam->InitComponent();
    // The match may end before the podium's own object wakes; its camera must be found by then.
    if (podium) podium->InitComponent();
    for (const engine::Ref<LevelFloor>& floor : levelFloors) {
        if (floor) floor->InitComponent();
    }
    for (const engine::Ref<PlayerPickable>& item : pickableItems) {
        if (item) item->InitComponent();
    }
    // The sorted order decides who stands where: index 0 is the place for the best-ranked racer in
    // SendPlayersToPodium, index 1 for the next.
    RefLists::StableSort(podiumPlaces, PodiumPlace::Compare);
    SortPlayerSpawnPoints();
    for (const engine::Ref<Bridge>& bridge : bridges) {
        if (!bridge) continue;
        bridge->InitComponent();
        bridge->OnLevelInit(this);
    }
}

void Level::CollectChildren() {
    RefLists::CollectInChildren(this, bridges);
    RefLists::CollectInChildren(this, levelFloors);
    RefLists::CollectInChildren(this, pickableItems);
    RefLists::CollectInChildren(this, playerSpawnPoints);
    RefLists::CollectInChildren(this, podiumPlaces);
    // A podium that is already assigned is kept; the search, which includes inactive objects, only
    // fills a gap.
    if (!podium) podium = GetComponentInChildren<Podium>(true);
}

void Level::SortPlayerSpawnPoints() { RefLists::StableSort(playerSpawnPoints, PlayerSpawnPoint::Compare); }

// Prepares the level for a host's match. The order matters: colours are set before racers are
// built, bridges are fitted once the number of racers is known, and the reset comes last because
// it places the finished racers and hands out their first bricks. A null host is accepted and
// leads to the racers already in the scene.
void Level::InitForGameplay(ILevelHost* mode) {
    InitComponent();
    if (PlayerCamera* cam = playerCam.Get()) cam->InitComponent();
    gameplayMode = mode;
    // The reference can hold only a scene component, so a host of another kind reads back as null
    // here. The level then goes on as if it had no stored host.
    if (mode && !gameplayMode) {
        engine::Log::Error("Level [{0}]: its gameplay host is not a scene component and cannot be kept\n",
                           gameObject()->name());
    }
    if (const GameDatabase* db = mode ? mode->GetGameDatabase() : nullptr) {
        for (int i = 0; i < FACTION_COUNT; ++i) SetFactionColor(i, db->GetFactionColor(i));
    }
    levelDesc = mode ? mode->GetLevelDescription() : nullptr;
    const LevelDefinition* levelDef = levelDesc ? levelDesc->levelDef.Get() : nullptr;
    if (levelDef) baseCompletionTime = levelDef->baseCompletionTime;
    RebuildPlayers();
    if (mode) mode->SetLocalPlayer(localPlayer.Get());
    OnPlayersReady();
    if (levelDef) ReadjustBridges(levelDef->bridgeDifficulty);
    ResetLevel();
}

// Replaces all racers. Only a host that offers both a database and a level description gets newly
// built ones; otherwise the scene's own racers are adopted. The human is built first, as the
// computer racers' factions are numbered around the human's.
void Level::RebuildPlayers() {
    DestroyPlayers();
    ILevelHost* mode = gameplayMode.Get();
    GameDatabase* db = mode ? mode->GetGameDatabase() : nullptr;
    const MapDefinition::LevelDescription* desc = mode ? mode->GetLevelDescription() : nullptr;
    if (!mode || !db || !desc) {
        AdoptScenePlayers();
        return;
    }
    PlayerCharacter* human = BuildLocalPlayer(*mode, *db);
    BuildComputerPlayers(*mode, *db, desc->levelDef.Get(), human ? human->factionId : -1);
    localPlayer = human;
}

// Numbers the computer racers while leaving out the human's faction. With the human on 2, indices
// 0, 1, 2, 3 become factions 0, 1, 3, 4; with no human (-1) the index is used as it is.
int Level::ComputerFactionId(int index, int humanFactionId) {
    if (humanFactionId < 0) return index;
    return index >= humanFactionId ? index + 1 : index;
}

void Level::DestroyPlayers() {
    for (size_t i = players.size(); i-- > 0;) {
        PlayerCharacter* chara = players[i].Get();
        if (!chara) continue;
        // The stack is pooled: it goes back to the pool rather than down with the racer.
        chara->RemoveAllBricks();
        engine::Object::Destroy(chara->gameObject());
    }
    players.clear();
    npcs.clear();
    // The npcs entries and localPlayer refer to the racers just destroyed, so they are cleared
    // along with the list.
    localPlayer = nullptr;
}

PlayerCharacter* Level::SpawnRacer(const PlayerCharacter& prefab, const std::string& name) {
    PlayerCharacter* chara = engine::Object::Instantiate(&prefab, transform());
    chara->gameObject()->SetName(name);
    // Initialised before anything is given to it, so its own set-up does not undo faction, skin and steering.
    chara->InitComponent();
    return chara;
}

// The last step of building a racer, taken once its faction, skin and commander are set, so that
// it joins the level complete.
void Level::JoinRacer(PlayerCharacter* chara) {
    chara->AssignToLevel(this);
    chara->SetParent(transform());
    if (!chara->gameObject()->activeSelf()) chara->gameObject()->SetActive(true);
}

PlayerCharacter* Level::BuildLocalPlayer(ILevelHost& mode, GameDatabase& db) {
    // Without a template there is no human racer. RebuildPlayers then passes -1 on, and the
    // computer racers' factions start at 0.
    const PlayerCharacter* prefab = LoadRacerTemplate(db.playerBasePrefab);
    if (!prefab) {
        engine::Log::Error(PREFAB_MISSING);
        return nullptr;
    }
    User* user = mode.GetUser();
    PlayerCharacter* chara = SpawnRacer(*prefab, LOCAL_PLAYER_NAME);
    // Without a user profile the human takes faction 0 and gets no skin here.
    chara->SetFactionId(user ? user->playerFactionId : 0);
    if (user) chara->AttachSkin(db.CreateSkinInstance(user->playerSkinName));
    chara->runSpeed = db.playerRunSpeed;
    chara->isLocalPlayer = true;
    mode.AssignCommander(chara, nullptr);
    chara->AssignUser(user);
    JoinRacer(chara);
    return chara;
}

void Level::BuildComputerPlayers(ILevelHost& mode, GameDatabase& db, const LevelDefinition* levelDef,
                                 int humanFactionId) {
    const PlayerCharacter* prefab = LoadRacerTemplate(db.npcBasePrefab);
    if (!prefab) {
        engine::Log::Error(PREFAB_MISSING);
        return;
    }
    if (!levelDef) {
        engine::Log::Error("No level definition!!\n");
        return;
    }
    for (size_t i = 0; i < levelDef->players.size(); ++i) {
        const LevelDefinition::PlayerDefinition& def = levelDef->players[i];
        const int index = static_cast<int>(i);
        PlayerCharacter* chara = SpawnRacer(*prefab, engine::Log::FormatArgs("NPC-{0}-{1}", index, def.name));
        PlayerSkin* skin = db.CreateSkinInstance(def.skinDef.Get());
        chara->playerName = def.name;
        chara->SetFactionId(ComputerFactionId(index, humanFactionId));
        chara->AttachSkin(skin);
        mode.AssignCommander(chara, &def);
        JoinRacer(chara);
        // The cap applies to the product of both factors, before the base speed comes in: 1.2
        // times 1.5 is 1.8, and with a maximum of 1.5 the racer runs at 1.5 times the player's
        // speed.
        float speedFactor = std::min(levelDef->playerSpeedMultiplier * def.relativeSpeed, levelDef->playerSpeedMax);
        chara->runSpeed = speedFactor * db.playerRunSpeed;
        // The entry keeps a pointer into the level definition's list, which ResetLevel reads for
        // the initial bricks. The definition must therefore outlive the racers, and its list must
        // not be resized meanwhile.
        npcs.push_back(NpcData{chara, &def});
    }
}

void Level::AdoptScenePlayers() {
    engine::Log::Warning("Level [{0}] wasn't started properly - looking for existing players...\n",
                         gameObject()->name());
    for (PlayerCharacter* chara : engine::GameObject::FindObjectsOfType<PlayerCharacter>()) {
        // Racers that DestroyPlayers has just given up may still turn up in the search and must
        // not be adopted again.
        if (chara->isBeingDestroyed() || chara->gameObject()->isBeingDestroyed()) continue;
        chara->InitComponent();
        chara->AssignToLevel(this);
    }
    // Racers marked as human move to the front, so the first of them, if there is one, becomes the
    // local player below.
    RefLists::StableSort(players, CompareLocalFirst);
    // Without the steering of a gameplay mode the first racer stands for the human and the rest for the
    // computer; the commanders they came with stay.
    for (size_t i = 0; i < players.size(); ++i) {
        if (PlayerCharacter* chara = players[i].Get()) chara->isLocalPlayer = i == 0;
    }
    localPlayer = players.empty() ? nullptr : players.front().Get();
}

// Tells floors and bridges that the racers exist, then points the host and the camera at the
// human. The host is told even when there is none; the camera keeps its target in that case.
void Level::OnPlayersReady() {
    for (const engine::Ref<LevelFloor>& floor : levelFloors) {
        if (floor) floor->OnPlayersReady();
    }
    for (const engine::Ref<Bridge>& bridge : bridges) {
        if (bridge) bridge->OnPlayersReady();
    }
    PlayerCharacter* human = localPlayer.Get();
    if (ILevelHost* mode = gameplayMode.Get()) mode->SetLocalPlayer(human);
    if (PlayerCamera* cam = playerCam.Get(); cam && human) cam->targetPlayer = human;
}

// Fits bridge lengths to the bricks each racer can expect on a floor. 60 spawn points and 4 racers
// give 15 bricks each; a multiplier of 0.5 makes that 7.5, rounded down to 7, and minBridgeLen
// then sets the lower bound. All bridges of a floor receive the same recommended length and the
// same shortest original length.
void Level::ReadjustBridges(float difficultyLevel) {
    int racers = static_cast<int>(players.size());
    // Without racers there is no share of bricks to fit the bridges to: they keep their length.
    if (racers <= 0) return;
    float d = engine::Mathf::Clamp01(difficultyLevel);
    float multiplier =
        engine::Mathf::Lerp(GameConstants::bridgeLenMultiplierOnEasy, GameConstants::bridgeLenMultiplierOnHard, d);
    for (const engine::Ref<LevelFloor>& floorRef : levelFloors) {
        LevelFloor* floor = floorRef.Get();
        if (!floor) continue;
        // With more racers than spawn points the integer division gives 0, so at least one brick
        // per racer is assumed.
        int bricksPerRacer = std::max(1, floor->brickSpawnPointCount() / racers);
        int shortest = 0;
        for (const engine::Ref<Bridge>& bridge : floor->bridges) {
            int original = bridge ? bridge->GetOriginalStepCount() : 0;
            // Zero stands for "none found yet", and bridges without steps are passed over: counts
            // of 12, 0 and 8 give 8.
            if (original > 0 && (shortest == 0 || original < shortest)) shortest = original;
        }
        if (shortest == 0) continue;
        int rec = engine::Mathf::FloorToInt(multiplier * static_cast<float>(bricksPerRacer));
        for (const engine::Ref<Bridge>& bridge : floor->bridges) {
            if (bridge) bridge->ReadjustDifficulty(std::max(rec, GameConstants::minBridgeLen), shortest);
        }
    }
}

// Puts the level back to the moment before a match. The match stays idle until BeginMatch; the
// flags are cleared first, and the racers are placed before they are told of the reset.
void Level::ResetLevel() {
    matchTime = 0.0f;
    matchInProgress = false;
    matchEnded = false;
    matchPaused = false;
    // A level reset out of a pause would otherwise stay frozen, as pausing sets the time scale to
    // 0.
    engine::Time::SetTimeScale(1.0f);
    for (const engine::Ref<LevelFloor>& floor : levelFloors) {
        if (floor) floor->OnLevelReset();
    }
    TakeLooseBricksOutOfPlay();
    for (const engine::Ref<Bridge>& bridge : bridges) {
        if (bridge) bridge->OnLevelReset();
    }
    PlacePlayersAtSpawnPoints();
    ForEachPlayer([](PlayerCharacter& chara) { chara.OnLevelReset(); });
    // Initial bricks come after each racer's own reset, so that the reset cannot take them away
    // again.
    for (const NpcData& npc : npcs) {
        if (PlayerCharacter* chara = npc.chara.Get(); chara && npc.def) chara->SetBrickNumber(npc.def->initialBricks);
    }
    if (Podium* p = podium.Get()) p->onLevelReset.Raise();
    if (LevelFloor* start = startingFloor.Get()) {
        ForEachPlayer([start](PlayerCharacter& chara) { chara.EnterLevelFloor(start); });
    }
    // The racers have just been teleported; physics has to take over their new positions before
    // anything queries it.
    engine::Physics::SyncTransforms();
    ResetCamera();
    onLevelReset.Raise();
}

void Level::TakeLooseBricksOutOfPlay() {
    // A brick leaving play takes itself off the list, so the walk goes by index from the end.
    for (size_t i = looseBricks.size(); i-- > 0;) {
        // Taking one brick out may shorten the list by more than one entry, which can leave the
        // index past its end.
        if (i >= looseBricks.size()) continue;
        if (Brick* brick = looseBricks[i].Get()) brick->DestroyBrick();
    }
    looseBricks.clear();
}

void Level::PlacePlayersAtSpawnPoints() {
    // Racers and points are paired by index up to the shorter list: with 4 racers and 3 points the
    // fourth stays where it is.
    const size_t count = std::min(players.size(), playerSpawnPoints.size());
    for (size_t i = 0; i < count; ++i) {
        PlayerCharacter* chara = players[i].Get();
        PlayerSpawnPoint* point = playerSpawnPoints[i].Get();
        if (chara && point) chara->TeleportTo(point->transform(), SPAWN_GROUND_CHECK_DIST);
    }
}

void Level::ResetCamera() {
    PlayerCamera* cam = playerCam.Get();
    PlayerCharacter* human = localPlayer.Get();
    if (!cam || !human) return;
    cam->targetPlayer = human;
    cam->EnterGameplayMode();
    cam->SnapToTarget();
}

// [SECTION] The match

void Level::BeginMatch() {
    matchTime = 0.0f;
    matchInProgress = true;
    matchEnded = false;
    ForEachPlayer([](PlayerCharacter& chara) { chara.OnStartGameplay(); });
    onLevelStart.Raise();
}

// One physics step of the match. The clock runs only during a match, but knock-downs are checked
// before and after it too. Each pair is tested once: 4 racers make 6 checks.
void Level::UpdateLevel() {
    if (matchInProgress) matchTime += engine::Time::fixedDeltaTime();
    for (size_t i = 0; i < players.size(); ++i) {
        for (size_t j = i + 1; j < players.size(); ++j) {
            PlayerCharacter* a = players[i].Get();
            PlayerCharacter* b = players[j].Get();
            if (a && b) PlayerCharacter::CheckKnockDownForPair(a, b);
        }
    }
}

void Level::FixedUpdate() { UpdateLevel(); }

// Ends the match; a null winner means nobody reached the finish. The podium camera and the jumps
// are then left out, while the events and the host's report still go out. The host comes last,
// when ranking and podium are settled.
void Level::EndLevel(PlayerCharacter* winner) {
    matchInProgress = false;
    // From here on OnPlayerDeath and OnLocalPlayerDeath return at once, so a late death cannot end
    // the match again.
    matchEnded = true;
    // Ranking must precede SendPlayersToPodium, which walks playersSorted.
    RankPlayers();
    Podium* p = podium.Get();
    if (winner && p && p->podiumCam) {
        if (PlayerCamera* cam = playerCam.Get()) cam->EnterPodiumMode(p->podiumCam.Get(), podiumCamTweenTime);
    }
    if (p) p->onLevelEnd.Raise();
    if (winner) SendPlayersToPodium();
    onLevelEnd.Raise();
    if (ILevelHost* mode = gameplayMode.Get()) mode->OnMatchEnd(winner);
}

void Level::RankPlayers() {
    // The ranking works on a copy, so players keeps the order by which racers are matched to spawn
    // points.
    playersSorted = players;
    RefLists::StableSort(playersSorted, PlayerCharacter::CompareByResults);
}

// Sends the racers to the places by rank. Those ranked beyond the last place, or whose place is
// gone, are told that the level ended but do not jump.
void Level::SendPlayersToPodium() {
    for (size_t k = 0; k < playersSorted.size(); ++k) {
        PlayerCharacter* chara = playersSorted[k].Get();
        if (!chara) continue;
        PodiumPlace* place = k < podiumPlaces.size() ? podiumPlaces[k].Get() : nullptr;
        if (!place) {
            chara->OnLevelEnd(false);
            continue;
        }
        // Being ranked first is not enough to celebrate a victory: a dead racer does not count as
        // victor.
        const bool victory = k == 0 && !chara->isDead;
        chara->OnLevelEnd(victory);
        // The jump ends later, and the racer may be destroyed by then; the callback holds a
        // reference it can test instead of a bare pointer.
        engine::Ref<PlayerCharacter> jumper(chara);
        const engine::Transform* tr = place->transform();
        chara->Jump(tr->position(), tr->eulerAngles().y, endJumpDuration,
                    [jumper, victory] {
                        if (PlayerCharacter* landed = jumper.Get()) landed->Celebrate(victory);
                    },
                    PODIUM_JUMP_HEIGHT_FACTOR, 0.0f, PODIUM_JUMP_MIN_AIR, PODIUM_JUMP_MAX_AIR, false);
    }
}

// The time scale does the pausing; matchInProgress stays set, so the match can go on from where it
// was.
void Level::PauseMatch() {
    matchPaused = true;
    engine::Time::SetTimeScale(0.0f);
}

void Level::UnpauseMatch() {
    matchPaused = false;
    engine::Time::SetTimeScale(1.0f);
}

// Joins the racers' factions into one mask: factions 0 and 2 give 1 + 4 = 5. Racers of the same
// faction share a bit, and ids outside the valid range add nothing.
int Level::GetPlayerFactionMask() const {
    int mask = 0;
    for (const engine::Ref<PlayerCharacter>& chara : players) {
        if (chara) mask |= FactionMask::Bit(chara->factionId);
    }
    return mask;
}

// [SECTION] Racers and bricks

void Level::AddPlayer(PlayerCharacter* player) {
    // Null and racers already listed are ignored, so joining twice does not make a racer count
    // double in pair checks and brick shares.
    if (player && !RefLists::Contains(players, player)) players.emplace_back(player);
}

void Level::RemovePlayer(PlayerCharacter* player) { RefLists::Remove(players, player); }

// Hands out a brick from the pool, already tied to this level. The result is null when no spare is
// left and there is no template to make one from, so callers must check it.
Brick* Level::CreateBrick() {
    if (brickPool.UnusedCount() == 0 && !brickPool.CanCreate()) return nullptr;
    Brick* brick = brickPool.Add();
    brick->AssignToLevel(this);
    brick->OnTakenFromPool();
    return brick;
}

void Level::RegisterLooseBrick(Brick* brick) {
    if (brick && !RefLists::Contains(looseBricks, brick)) looseBricks.emplace_back(brick);
}

void Level::RemoveLooseBrick(Brick* brick) { RefLists::Remove(looseBricks, brick); }

// The common way out of play for a brick. It leaves the loose list before it returns to the pool,
// so a later reset does not meet a pooled brick there.
void Level::OnDisposeBrick(Brick* b) {
    if (!b) return;
    RemoveLooseBrick(b);
    b->OnReturnedToPool();
    // The count tells whether the pool knew the brick: it drops when Remove took it back and stays
    // the same for a brick from elsewhere.
    int before = brickPool.Count();
    brickPool.Remove(b);
    // A brick the pool never handed out (one placed in the scene) leaves play all the same.
    if (brickPool.Count() == before) b->gameObject()->SetActive(false);
}

// Unlike the two methods below, a despawn asks no floor for a replacement.
void Level::OnBrickDespawn(Brick* brick) { OnDisposeBrick(brick); }

void Level::OnBrickPutDown(Brick* brick, Bridge* bridge) {
    if (!brick) return;
    // Read before the brick is disposed of, since its return to the pool may reset it.
    int spawnFaction = brick->spawnFactionId();
    OnDisposeBrick(brick);
    // The replacement appears on the bridge's floor, whereas OnBrickDeath uses the brick's own
    // floor. Without a bridge or floor none is asked for.
    LevelFloor* floor = bridge ? bridge->levelFloor.Get() : nullptr;
    if (floor) floor->RespawnBrick(spawnFaction);
}

void Level::OnBrickDeath(Brick* brick) {
    engine::Ref<Brick> present(brick);
    if (!present) return;
    int spawnFaction = brick->spawnFactionId();
    LevelFloor* floor = brick->levelFloor();
    OnDisposeBrick(brick);
    if (floor) floor->RespawnBrick(spawnFaction);
}

// [SECTION] Deaths, respawns and power-ups

void Level::OnPlayerDeath(PlayerCharacter* player, PlayerCharacter* aggressor, int killMethod) {
    if (matchEnded || !player) return;
    if (player->isLocalPlayer) {
        OnLocalPlayerDeath();
        return;
    }
    // EndLevel runs before the report below, so when the last racer falls the host hears of the
    // match's end first and of the death second.
    if (AreAllPlayersDead() || AreAllLocalPlayersDead()) EndLevel(nullptr);
    if (ILevelHost* mode = gameplayMode.Get()) {
        mode->OnPlayerDeath(player, aggressor, static_cast<UI::KillScreen::KillMethod>(killMethod));
    }
}

// Only the pause is set here, not matchEnded, so RespawnLocalPlayerAndContinue can take the same
// match up again.
void Level::OnLocalPlayerDeath() {
    if (matchEnded) return;
    matchPaused = true;
    engine::Time::SetTimeScale(0.0f);
    if (ILevelHost* mode = gameplayMode.Get()) mode->ShowGameOverScreen();
}

void Level::RespawnLocalPlayerAndContinue() {
    matchPaused = false;
    engine::Time::SetTimeScale(1.0f);
    RespawnPlayer(localPlayer.Get());
}

// Brings a dead racer back; null and living racers are ignored. Every commander is told
// afterwards, not only that of the racer who returned.
void Level::RespawnPlayer(PlayerCharacter* player) {
    if (!engine::Ref<PlayerCharacter>(player) || !player->isDead) return;
    player->OnRespawn(GetRespawnPosition(player->GetWorldPos(), player->respawnLevelFloor.Get()));
    // The racer has just jumped to another position; snapping spares the camera the way there.
    if (PlayerCamera* cam = playerCam.Get(); cam && player == localPlayer.Get()) cam->SnapToTarget();
    ForEachPlayer([](PlayerCharacter& chara) {
        if (PlayerCommanderBase* cmd = chara.commander.Get()) cmd->OnPlayerRespawned();
    });
}

// Picks the position in falling order of preference: a respawn point of the last floor, or of the
// starting floor if there is no last one; 2 units above that floor's origin; and without a floor
// 50 units above the current position, so a height of 3 becomes 53.
engine::Vector3 Level::GetRespawnPosition(const engine::Vector3& curPos, LevelFloor* lastFloor) const {
    LevelFloor* floor = engine::Ref<LevelFloor>(lastFloor) ? lastFloor : startingFloor.Get();
    if (!floor) return curPos + engine::Vector3(0.0f, NOWHERE_RESPAWN_RISE, 0.0f);
    if (AIWanderingPoint* point = floor->GetRaspawnPoint(curPos)) return point->transform()->position();
    return floor->transform()->position() + engine::Vector3(0.0f, FLOOR_RESPAWN_RISE, 0.0f);
}

// Missing racers are skipped, so an empty list also counts as all dead.
bool Level::AreAllPlayersDead() const {
    for (const engine::Ref<PlayerCharacter>& ref : players) {
        if (const PlayerCharacter* chara = ref.Get(); chara && !chara->isDead) return false;
    }
    return true;
}

// A level without human racers gives false, so a match among computer racers is not ended by the
// first death.
bool Level::AreAllLocalPlayersDead() const {
    bool anyHuman = false;
    for (const engine::Ref<PlayerCharacter>& ref : players) {
        const PlayerCharacter* chara = ref.Get();
        if (!chara || !chara->isLocalPlayer) continue;
        if (!chara->isDead) return false;
        anyHuman = true;
    }
    return anyHuman;
}

void Level::OnPlayerPowerUpStateChange(PlayerCharacter* player, PowerUpType powUpType, bool state) {
    // The lock mask is worked out afresh from all racers, so neither the racer nor the new state
    // is needed here.
    if (powUpType == PowerUpType::Lock) UpdateBridgeLockState();
}

// Builds the set of factions whose lock is on and gives it to bridges and commanders. Locks of
// factions 0 and 3 give 1 + 8 = 9. A dead racer's lock does not count, and with no lock left the
// mask 0 goes out, which clears the earlier one.
void Level::UpdateBridgeLockState() {
    int mask = 0;
    for (const engine::Ref<PlayerCharacter>& ref : players) {
        const PlayerCharacter* chara = ref.Get();
        if (!chara || chara->isDead || !chara->bridgeLockOn()) continue;
        if (chara->factionId >= 0 && chara->factionId <= MAX_LOCK_FACTION) mask |= 1 << chara->factionId;
    }
    for (const engine::Ref<Bridge>& bridge : bridges) {
        if (bridge) bridge->SetLockMask(mask);
    }
    ForEachPlayer([mask](PlayerCharacter& chara) {
        if (PlayerCommanderBase* cmd = chara.commander.Get()) cmd->OnBridgeLockChanged(mask);
    });
}

void Level::OnDestroyComponent() {
    // Another level may have taken over main in the meantime; its reference must survive this
    // one's end.
    if (main.Get() == this) main.Reset();
}

// [SECTION] Faction colours

engine::Color Level::GetFactionColor(int factionId) const {
    switch (factionId) {
        case 0: return factionColorA;
        case 1: return factionColorB;
        case 2: return factionColorC;
        case 3: return factionColorD;
        case 4: return factionColorE;
        case 5: return factionColorF;
        case 6: return factionColorG;
        case 7: return factionColorH;
        // Ids without a colour of their own, negative ones included, are shown in white.
        default: return engine::Color::white();
    }
}

void Level::SetFactionColor(int factionId, const engine::Color& c) {
    // The order of the slots must match the cases in GetFactionColor, or a colour would be stored
    // under one faction and read under another. Ids outside the range change nothing.
    engine::Color* slots[FACTION_COUNT] = {&factionColorA, &factionColorB, &factionColorC, &factionColorD,
                                           &factionColorE, &factionColorF, &factionColorG, &factionColorH};
    if (FactionMask::IsValid(factionId)) *slots[factionId] = c;
}

}  // namespace Stackfall
