/*
 * Plays whole matches in a small built world and checks how the level sets up racers, resets,
 * respawns, keeps time, handles deaths, ranks the finish and accounts for its bricks. The fixture
 * fills a database, a profile and a level definition, and BuildWorld points a recording host at
 * them. SetUpMatch hands that host to the level, which reads its content there and reports back to
 * it. The usual order is to describe the racers, build the world, set up, begin the match, cause
 * an event, then compare the level's state with the host's records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/services/Resources.h"
#include "game/data/GameDatabase.h"
#include "game/data/User.h"
#include "game/level/ILevelHost.h"
#include "game/level/PlayerSpawnPoint.h"
#include "game/level/Podium.h"
#include "game/level/PodiumPlace.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;
using KillMethod = UI::KillScreen::KillMethod;

// These strings are both the keys of the registered factories and the values in the database, so
// the level finds the templates by path alone.
constexpr const char* PLAYER_TEMPLATE = "tests/level-match/player";
constexpr const char* NPC_TEMPLATE = "tests/level-match/npc";

// The gameplay mode as far as the level sees it: it hands out the content and writes down what it is told.
// Every racer it builds is steered by a commander that records what it hears.
class RecordingHost : public engine::Cloneable<RecordingHost, OrvexGameUtils::ComponentBase>, public ILevelHost {
public:
    const MapDefinition::LevelDescription* GetLevelDescription() const override { return desc; }
    GameDatabase* GetGameDatabase() const override { return db; }
    User* GetUser() const override { return user; }
    // The commander goes on the racer's own object. A human comes with a null definition, so the
    // list shows the order of the assignments as well as which racer had no definition.
    void AssignCommander(PlayerCharacter* chara, const LevelDefinition::PlayerDefinition* def) override {
        chara->AssignCommander(chara->gameObject()->AddComponent<LevelEventCommander>());
        commanderDefs.push_back(def);
    }
    void SetLocalPlayer(PlayerCharacter* player) override { localPlayers.push_back(player); }
    void OnPlayerDeath(PlayerCharacter* victim, PlayerCharacter*, KillMethod killMethod) override {
        deaths.push_back(victim);
        killMethods.push_back(killMethod);
    }
    void ShowGameOverScreen() override { ++gameOverScreens; }
    void OnMatchEnd(PlayerCharacter* winner) override {
        matchEnds.push_back(winner);
        // Sampled during the call, because afterwards a test could not tell whether the flag was
        // set before or after the host heard of the end.
        matchEndedWhenTold = Level::main && Level::main->matchEnded;
    }

    // Borrowed pointers into the fixture. Edits to the pointed-to content are seen at the next
    // set-up without passing it over again.
    const MapDefinition::LevelDescription* desc = nullptr;
    GameDatabase* db = nullptr;
    User* user = nullptr;
    // Nothing here empties the records, so a second set-up adds to those of the first.
    std::vector<const LevelDefinition::PlayerDefinition*> commanderDefs;
    std::vector<PlayerCharacter*> localPlayers;
    std::vector<PlayerCharacter*> deaths;
    std::vector<KillMethod> killMethods;
    std::vector<PlayerCharacter*> matchEnds;
    int gameOverScreens = 0;
    bool matchEndedWhenTold = false;
};

// A level run by a host: racer templates behind resource paths, a database naming them, a profile and a
// level definition with computer racers. Spawn points stand 3 units apart on the starting floor.
class LevelMatchTest : public LevelWorld {
protected:
    LevelMatchTest() {
        // The factory captures the fixture and builds a template only when the path is loaded.
        engine::Resources::Register(PLAYER_TEMPLATE, [this] { return RacerTemplate("player-template"); });
        engine::Resources::Register(NPC_TEMPLATE, [this] { return RacerTemplate("npc-template"); });
        db.playerBasePrefab = PLAYER_TEMPLATE;
        db.npcBasePrefab = NPC_TEMPLATE;
        db.playerRunSpeed = 8.0f;
        user.playerName = "Human";
        desc.levelDef = &levelDef;
    }
    ~LevelMatchTest() override {
        // The factories hold a pointer to this fixture, so they must not stay registered after it
        // is gone.
        engine::Resources::Unregister(PLAYER_TEMPLATE);
        engine::Resources::Unregister(NPC_TEMPLATE);
        // Pausing sets the global time scale to 0. A test that stops while paused would otherwise
        // leave the next one with a standing clock.
        engine::Time::SetTimeScale(1.0f);
    }

    engine::GameObject* RacerTemplate(const std::string& name) {
        engine::GameObject* go = Make(name);
        // Switched off before the racer component is added, so the template is never an active
        // racer itself.
        go->SetActive(false);
        go->SetLayer(GameLayers::RACER);
        go->AddComponent<PlayerCharacter>()->pickableLayer = GameLayers::PICKABLE_MASK;
        return go;
    }

    void AddComputerRacers(int count, float relativeSpeed = 1.0f) {
        for (int i = 0; i < count; ++i) {
            LevelDefinition::PlayerDefinition def;
            def.name = "Bot" + std::to_string(i);
            def.relativeSpeed = relativeSpeed;
            levelDef.players.push_back(def);
        }
    }

    // A floor of brick spawn points with a spawn point per racer, and the world started.
    void BuildWorld(int spawnPoints, int podiumPlaceCount = 0) {
        BuildLevel();
        floor = AddFloor(4, 4);
        // The playerId equals the index, which ties spawn point i to racer i of the level's list,
        // the human being racer 0 when there is one.
        for (int i = 0; i < spawnPoints; ++i) {
            engine::GameObject* go = Make("spawn", floor->gameObject());
            go->transform()->SetPosition(Vector3(3.0f * static_cast<float>(i), 0.0f, 5.0f));
            go->AddComponent<PlayerSpawnPoint>()->playerId = i;
        }
        if (podiumPlaceCount > 0) {
            engine::GameObject* go = Make("Podium", level->gameObject());
            go->transform()->SetPosition(Vector3(0.0f, 0.0f, 30.0f));
            podium = go->AddComponent<Podium>();
            // Places are created from the highest number down, so child order is the reverse of
            // rank order and the level has to sort them.
            for (int k = podiumPlaceCount - 1; k >= 0; --k) {
                engine::GameObject* placeObject = Make("place", go);
                placeObject->transform()->SetLocalPosition(Vector3(static_cast<float>(k), 1.0f, 0.0f));
                placeObject->AddComponent<PodiumPlace>()->placeNum = k;
            }
        }
        host = Make("Host")->AddComponent<RecordingHost>();
        host->db = &db;
        host->user = &user;
        host->desc = &desc;
        // Start comes last because it wakes the world and initialises the level; the floor, spawn
        // points and podium must already stand by then.
        Start();
    }

    // A set-up replaces the racers the level built before. The fixture's own list is refilled from
    // the level at once, because Census walks it and must not read racers of the previous set-up.
    void SetUpMatch() {
        level->InitForGameplay(host);
        racers.clear();
        for (const engine::Ref<PlayerCharacter>& chara : level->players) racers.push_back(chara.Get());
    }

    std::vector<int> Factions() const {
        std::vector<int> ids;
        for (const engine::Ref<PlayerCharacter>& chara : level->players) ids.push_back(chara->factionId);
        return ids;
    }

    // Counts computer racers only: with a human in the match, Computer(0) is players[1]. The index
    // is not checked, so the match must have been set up with enough racers.
    PlayerCharacter* Computer(int i) const { return level->npcs[static_cast<size_t>(i)].chara.Get(); }

    // Bricks at spawn points are left out of the sum on purpose: Census counts them as loose too,
    // and adding atPoints would count them twice.
    int BricksInPlay() const {
        Whereabouts w = Census();
        return w.pooled + w.loose + w.stacked + w.inFlight;
    }

    GameDatabase db;
    User user;
    LevelDefinition levelDef;
    MapDefinition::LevelDescription desc;
    LevelFloor* floor = nullptr;
    Podium* podium = nullptr;
    RecordingHost* host = nullptr;
};

TEST_F(LevelMatchTest, ComputerRacersTakeTheLowestFactionsAndSkipTheHumans) {
    struct Case {
        int humanFaction;
        int computers;
        std::vector<int> expected;
    };
    // The human leads each list. On faction 3, four computers take 0, 1, 2 and then 4, stepping
    // over the human; on 7, three computers never get that far; on 0, they begin at 1.
    const Case cases[] = {
        {3, 4, {3, 0, 1, 2, 4}},
        {7, 3, {7, 0, 1, 2}},
        {0, 2, {0, 1, 2}},
    };
    AddComputerRacers(4);
    BuildWorld(5);
    for (const Case& c : cases) {
        // The cases run from four computers down to two, so the resize only drops definitions and
        // never appends unnamed ones.
        levelDef.players.resize(static_cast<size_t>(c.computers));
        user.playerFactionId = c.humanFaction;
        SetUpMatch();
        EXPECT_EQ(Factions(), c.expected) << "human faction " << c.humanFaction;
    }
    EXPECT_EQ(Level::ComputerFactionId(2, -1), 2) << "without a human, racer i takes faction i";
}

TEST_F(LevelMatchTest, TheHostBuildsAHumanWithTheProfileAndComputerRacersAtCappedSpeeds) {
    levelDef.playerSpeedMultiplier = 1.2f;
    levelDef.playerSpeedMax = 1.5f;
    levelDef.baseCompletionTime = 75.0f;
    AddComputerRacers(1, 1.5f);
    AddComputerRacers(1, 0.5f);
    // Each AddComputerRacers call numbers from 0, so both racers would be called Bot0 without
    // this.
    levelDef.players[1].name = "Slow";
    BuildWorld(3);
    SetUpMatch();

    ASSERT_EQ(level->players.size(), 3u);
    PlayerCharacter* human = level->players[0].Get();
    EXPECT_EQ(level->localPlayer.Get(), human);
    EXPECT_TRUE(human->isLocalPlayer);
    EXPECT_EQ(human->user, &user);
    EXPECT_EQ(human->playerName, "Human");
    EXPECT_EQ(human->gameObject()->name(), "Player-Character");
    EXPECT_EQ(human->transform()->parent(), level->transform());
    // The human runs at the plain database speed; the multiplier of 1.2 applies to computer racers
    // only.
    EXPECT_FLOAT_EQ(human->runSpeed, 8.0f);

    ASSERT_EQ(level->npcs.size(), 2u);
    EXPECT_EQ(Computer(0)->gameObject()->name(), "NPC-0-Bot0");
    EXPECT_EQ(Computer(1)->playerName, "Slow");
    EXPECT_FALSE(Computer(0)->isLocalPlayer);
    // The factor 1.2 x 1.5 = 1.8 is cut to 1.5 before it meets the base speed, giving 12 and not
    // 14.4.
    EXPECT_FLOAT_EQ(Computer(0)->runSpeed, 1.5f * 8.0f) << "1.2 x 1.5 is capped at 1.5";
    // Here 1.2 x 0.5 = 0.6 stays under the cap, giving 4.8.
    EXPECT_FLOAT_EQ(Computer(1)->runSpeed, 1.2f * 0.5f * 8.0f);
    // Compared by address: the level refers to the entry in levelDef.players itself, a pointer
    // that growing the vector could invalidate.
    EXPECT_EQ(level->npcs[1].def, &levelDef.players[1]);

    EXPECT_EQ(host->commanderDefs, (std::vector<const LevelDefinition::PlayerDefinition*>{
                                       nullptr, &levelDef.players[0], &levelDef.players[1]}));
    // Only the last report is compared, which leaves open how often the level announces its local
    // player.
    ASSERT_FALSE(host->localPlayers.empty());
    EXPECT_EQ(host->localPlayers.back(), human);
    EXPECT_FLOAT_EQ(level->baseCompletionTime, 75.0f);
    EXPECT_EQ(level->gameplayMode.Get(), host);
    for (PlayerCharacter* chara : racers) EXPECT_EQ(chara->levelFloor.Get(), floor) << chara->playerName;

    // Set up again: the old racers go, their bricks back to the pool.
    GiveBricks(Computer(0), 4);
    // Bricks handed out plus bricks waiting make up every brick the pool has made, the four just
    // given included. Were those four lost with their racer, the sum after the second set-up would
    // be lower.
    int created = level->brickPool.Count() + level->brickPool.UnusedCount();
    SetUpMatch();
    // The step gives deferred destruction time to finish, so the old racers are no longer counted
    // among the level's children.
    Step();
    EXPECT_EQ(level->players.size(), 3u);
    EXPECT_EQ(level->GetComponentsInChildren<PlayerCharacter>().size(), 3u);
    EXPECT_EQ(level->brickPool.Count() + level->brickPool.UnusedCount(), created);
}

TEST_F(LevelMatchTest, MissingTemplatesOrDefinitionLeaveTheRacersThatCouldBeBuilt) {
    AddComputerRacers(2);
    BuildWorld(3);
    // A path with no factory behind it: the human cannot be built, yet the set-up goes on to the
    // computer racers.
    db.playerBasePrefab = "tests/level-match/nothing";
    SetUpMatch();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Player chara prefab missing!"));
    EXPECT_EQ(level->players.size(), 2u);
    EXPECT_FALSE(level->localPlayer);
    // With no human in the list, the computers hold 0 and 1, the same result as ComputerFactionId
    // gives for a human faction of -1.
    EXPECT_EQ(Factions(), (std::vector<int>{0, 1}));

    // The template is put back first, so the definition is the only thing lacking in the second
    // set-up. The human needs no definition and is still built.
    db.playerBasePrefab = PLAYER_TEMPLATE;
    desc.levelDef = nullptr;
    SetUpMatch();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No level definition!!"));
    EXPECT_EQ(level->players.size(), 1u);
    EXPECT_TRUE(level->localPlayer);
}

TEST_F(LevelMatchTest, WithoutAHostTheSceneRacersPlayAndAMarkedHumanComesFirst) {
    BuildWorld(3);
    PlayerCharacter* first = Racer(1, Vector3::zero(), "First");
    PlayerCharacter* human = Racer(2, Vector3::zero(), "Human");
    human->isLocalPlayer = true;
    // Racers of the scene that no level has taken yet.
    first->AssignToLevel(nullptr);
    human->AssignToLevel(nullptr);
    // A null host makes the level warn and take the racers already in the scene instead of
    // building its own.
    level->InitForGameplay(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Level [Level] wasn't started properly"));
    ASSERT_EQ(level->players.size(), 2u);
    // The human was created second, so its place at the front does not come from creation order.
    EXPECT_EQ(level->players[0].Get(), human);
    EXPECT_EQ(level->localPlayer.Get(), human);
    EXPECT_FALSE(first->isLocalPlayer);
}

TEST_F(LevelMatchTest, AResetPutsRacersOnTheirSpawnPointsWithTheirStartingBricks) {
    AddComputerRacers(2);
    levelDef.players[0].initialBricks = 3;
    // Three racers meet two spawn points: the human gets point 0, Computer(0) gets point 1 and
    // Computer(1) is left without one.
    BuildWorld(2, 1);
    int resets = 0;
    int podiumResets = 0;
    // Subscribed before the set-up, because InitForGameplay performs a reset itself and that one
    // is to be counted.
    level->onLevelReset.Subscribe([&] { ++resets; });
    podium->onLevelReset.Subscribe([&] { ++podiumResets; });
    SetUpMatch();
    PlayerCharacter* stray = Computer(1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(podiumResets, 1);
    EXPECT_EQ(level->localPlayer->GetWorldPos(), level->playerSpawnPoints[0]->transform()->position());
    EXPECT_EQ(Computer(0)->GetWorldPos(), level->playerSpawnPoints[1]->transform()->position());
    EXPECT_EQ(Computer(0)->bricksTotalCount(), 3);
    EXPECT_EQ(level->localPlayer->bricksTotalCount(), 0);

    stray->TeleportTo(Vector3(7.0f, 0.0f, 7.0f), 0.0f, 0.0f);
    // Computer(0) now carries 3 + 4 = 7 bricks. The reset must bring it back to exactly 3, neither
    // keeping the extra four nor adding three more.
    Computer(0)->AddFreeBricks(4);
    level->ResetLevel();
    EXPECT_EQ(stray->GetWorldPos(), Vector3(7.0f, 0.0f, 7.0f)) << "a racer beyond the spawn points stays put";
    EXPECT_EQ(Computer(0)->bricksTotalCount(), 3);
    EXPECT_EQ(resets, 2);
}

TEST_F(LevelMatchTest, RespawnsGoToTheNearestRespawnPointOfTheFloorOrAboveIt) {
    BuildLevel();
    floor = AddFloor(1, 1, Vector3(0.0f, 5.0f, 0.0f));
    // Added second, so it does not become the starting floor, and it gets no wandering points.
    LevelFloor* bare = AddFloor(1, 1, Vector3(20.0f, 0.0f, 0.0f));
    for (float x : {-10.0f, 10.0f}) {
        engine::GameObject* go = Make("wander", floor->gameObject());
        go->transform()->SetPosition(Vector3(x, 5.0f, 0.0f));
        // The points are marked as allowing a respawn; they stand at x -10 and 10 on the floor's
        // own height of 5.
        go->AddComponent<AIWanderingPoint>()->canRespawnHere = true;
    }
    Start();
    // From x 8 the point at 10 is 2 away along x and the one at -10 is 18 away. The result takes
    // the point's height of 5, not the 0 of the position passed in.
    EXPECT_EQ(level->GetRespawnPosition(Vector3(8.0f, 0.0f, 0.0f), floor), Vector3(10.0f, 5.0f, 0.0f));
    EXPECT_EQ(level->GetRespawnPosition(Vector3(8.0f, 0.0f, 0.0f), nullptr), Vector3(10.0f, 5.0f, 0.0f))
        << "the starting floor stands in";
    // A floor without respawn points yields its own position raised by 2.
    EXPECT_EQ(level->GetRespawnPosition(Vector3::zero(), bare), Vector3(20.0f, 2.0f, 0.0f));
    level->startingFloor = nullptr;
    // With neither a floor argument nor a starting floor, the given position is raised by 50, so y
    // goes from 2 to 52.
    EXPECT_EQ(level->GetRespawnPosition(Vector3(1.0f, 2.0f, 3.0f), nullptr), Vector3(1.0f, 52.0f, 3.0f));
}

TEST_F(LevelMatchTest, TheClockRunsOnlyDuringTheMatchAndPausingStopsTime) {
    AddComputerRacers(1);
    BuildWorld(2);
    SetUpMatch();
    Step(30);
    EXPECT_EQ(level->matchTime, 0.0f) << "waiting at the start";
    int started = 0;
    level->onLevelStart.Subscribe([&] { ++started; });
    // Set-up alone leaves the match waiting; this call raises onLevelStart and lets the clock run.
    level->BeginMatch();
    Step(60);
    EXPECT_EQ(started, 1);
    // Sixty steps come to about one second, and the tolerance allows for a small difference in how
    // the steps add up.
    EXPECT_NEAR(level->matchTime, 1.0f, 0.021f);
    level->PauseMatch();
    float paused = level->matchTime;
    Step(30);
    EXPECT_TRUE(level->matchPaused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Exact equality is fair here: at time scale 0 the thirty steps add nothing to the clock.
    EXPECT_EQ(level->matchTime, paused);
    level->UnpauseMatch();
    Step(30);
    EXPECT_GT(level->matchTime, paused);
    // A reset both clears the clock and takes the match out of progress, so another BeginMatch is
    // needed to race again.
    level->ResetLevel();
    EXPECT_EQ(level->matchTime, 0.0f);
    EXPECT_FALSE(level->matchInProgress);
}

TEST_F(LevelMatchTest, TheHumansDeathPausesForTheRespawnOfferEvenWithEveryoneElseDead) {
    AddComputerRacers(2);
    BuildWorld(3);
    SetUpMatch();
    level->BeginMatch();
    // OnDeath takes the kill method as an int, and the host receives it as the enum again; the
    // comparison below covers that round trip.
    Computer(0)->OnDeath(static_cast<int>(KillMethod::Drowning));
    Computer(1)->OnDeath(static_cast<int>(KillMethod::Burned));
    EXPECT_TRUE(level->matchInProgress) << "the last computer death leaves the human racing";
    EXPECT_FALSE(level->matchEnded);
    EXPECT_EQ(host->deaths, (std::vector<PlayerCharacter*>{Computer(0), Computer(1)}));
    EXPECT_EQ(host->killMethods, (std::vector<KillMethod>{KillMethod::Drowning, KillMethod::Burned}));

    PlayerCharacter* human = level->localPlayer.Get();
    // All three racers are now dead. Without a local player that would end the match, but a
    // human's death pauses it and shows the game over screen instead.
    human->OnDeath(static_cast<int>(KillMethod::Fall));
    EXPECT_TRUE(level->matchPaused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(host->gameOverScreens, 1);
    EXPECT_FALSE(level->matchEnded) << "the respawn offer decides";
    EXPECT_TRUE(host->matchEnds.empty());

    // One call undoes the whole pause: time runs again, and the same racer object is alive and
    // active.
    level->RespawnLocalPlayerAndContinue();
    EXPECT_FALSE(level->matchPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(human->isDead);
    EXPECT_TRUE(human->gameObject()->activeSelf());
}

TEST_F(LevelMatchTest, DeathsEndTheMatchOnlyWhenNoHumanOrNobodyIsLeft) {
    BuildWorld(2);
    PlayerCharacter* a = Racer(0, Vector3::zero(), "A");
    PlayerCharacter* b = Racer(1, Vector3(3.0f, 0.0f, 0.0f), "B");
    // SetUpMatch is not called, so the racers are the two placed by hand. Clearing the local
    // player takes the respawn offer out of play.
    level->localPlayer = nullptr;
    level->BeginMatch();
    // No humans counts as not all dead, while an empty player list counts as all dead at the end
    // of this test. The two questions treat emptiness in opposite ways.
    EXPECT_FALSE(level->AreAllLocalPlayersDead()) << "no human racer at all";
    // OnPlayerDeath is called directly, bypassing the racer's OnDeath, so the test sets the flag
    // and the time that the end check and the ranking use.
    a->isDead = true;
    a->deathTime = 1.0f;
    level->OnPlayerDeath(a, nullptr, static_cast<int>(KillMethod::Fall));
    EXPECT_FALSE(level->matchEnded);
    b->isDead = true;
    b->deathTime = 2.0f;
    level->OnPlayerDeath(b, nullptr, static_cast<int>(KillMethod::Fall));
    EXPECT_TRUE(level->matchEnded);
    EXPECT_TRUE(level->playersSorted.size() == 2u);
    EXPECT_EQ(level->playersSorted[0].Get(), b) << "the later death ranks first";

    level->ResetLevel();
    level->players.clear();
    EXPECT_TRUE(level->AreAllPlayersDead()) << "an empty list";
}

TEST_F(LevelMatchTest, TheWinnerAndTheNextTwoJumpOntoThePodiumAndTheFourthEndsWithoutIt) {
    AddComputerRacers(3);
    BuildWorld(4, 3);
    SetUpMatch();
    int podiumEnds = 0;
    podium->onLevelEnd.Subscribe([&] { ++podiumEnds; });
    level->BeginMatch();
    ASSERT_EQ(level->podiumPlaces.size(), 3u);
    EXPECT_EQ(level->podiumPlaces[0]->placeNum, 0) << "places sorted by number";
    PlayerCharacter* winner = Computer(1);
    winner->reachedTheFinish = true;
    // The finish puts the winner first, then the gates opened decide: 2 for Computer(2), 1 for
    // Computer(0) and none for the human. This order differs from the player list, so an unsorted
    // result would fail.
    Computer(2)->gatesOpenedCount = 2;
    Computer(0)->gatesOpenedCount = 1;
    level->EndLevel(winner);

    std::vector<PlayerCharacter*> ranking;
    for (const engine::Ref<PlayerCharacter>& chara : level->playersSorted) ranking.push_back(chara.Get());
    EXPECT_EQ(ranking, (std::vector<PlayerCharacter*>{winner, Computer(2), Computer(0), level->localPlayer.Get()}));
    EXPECT_EQ(podiumEnds, 1);
    EXPECT_EQ(host->matchEnds, std::vector<PlayerCharacter*>{winner});
    // The level must mark the match as ended before it tells the host.
    EXPECT_TRUE(host->matchEndedWhenTold);
    // The podium has three places, so ranks 0 to 2 leap towards it and rank 3 has nowhere to go.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ranking[k]->state, PlayerCharacter::CharaState::Jumping) << "rank " << k;
    EXPECT_NE(ranking[3]->state, PlayerCharacter::CharaState::Jumping);

    // Long enough for the jump to finish; the winner then celebrates within 0.1 of the first
    // place.
    Step(150);
    EXPECT_EQ(ranking[0]->state, PlayerCharacter::CharaState::Celebrating);
    EXPECT_LT((ranking[0]->GetWorldPos() - level->podiumPlaces[0]->transform()->position()).magnitude(), 0.1f);
    EXPECT_NE(ranking[3]->state, PlayerCharacter::CharaState::Celebrating);
}

TEST_F(LevelMatchTest, AMatchEndedWithoutAWinnerTellsNoRacerAndIgnoresLaterDeaths) {
    AddComputerRacers(1);
    BuildWorld(2, 3);
    SetUpMatch();
    level->BeginMatch();
    level->EndLevel(nullptr);
    // A podium with three places is present, so it is the lack of a winner, not of places, that
    // keeps the racers from jumping.
    for (PlayerCharacter* chara : racers) EXPECT_NE(chara->state, PlayerCharacter::CharaState::Jumping);
    EXPECT_EQ(host->matchEnds, std::vector<PlayerCharacter*>{nullptr});
    // During a match this death would pause the game and bring up the game over screen; after the
    // end neither may happen.
    level->localPlayer->OnDeath(static_cast<int>(KillMethod::Fall));
    EXPECT_FALSE(level->matchPaused);
    EXPECT_EQ(host->gameOverScreens, 0);
}

TEST_F(LevelMatchTest, ARacersLockGuardsItsFactionOnEveryBridgeWhileItLives) {
    AddComputerRacers(2);
    // The world is assembled by hand because the bridge has to be there before Start, and
    // BuildWorld starts the world itself.
    BuildLevel();
    floor = AddFloor(4, 4);
    Bridge* bridge = AddBridge(floor);
    host = Make("Host")->AddComponent<RecordingHost>();
    host->db = &db;
    host->user = &user;
    host->desc = &desc;
    Start();
    SetUpMatch();
    PlayerCharacter* locker = Computer(1);
    // The lock needs its item first; only then can the lock state start.
    locker->PickupPowerUpItem(PowerUpType::Lock);
    ASSERT_TRUE(locker->bridgeLockState().Start());
    // The mask has one bit per faction, so a locker of faction 2 would give 4.
    EXPECT_EQ(bridge->lockedFactionMask(), 1 << locker->factionId);
    locker->isDead = true;
    // The flag was set by hand, so the level is asked to work out the masks again.
    level->UpdateBridgeLockState();
    EXPECT_EQ(bridge->lockedFactionMask(), 0) << "a dead racer's lock guards nothing";
}

TEST_F(LevelMatchTest, AResetReturnsScatteredBricksAndRetriesNeverLoseOrDoubleOne) {
    AddComputerRacers(3);
    BuildWorld(4);
    SetUpMatch();
    const int created = BricksInPlay();
    for (int attempt = 0; attempt < 20; ++attempt) {
        level->BeginMatch();
        // Victims repeat every 3 attempts and the delay before the reset every 4. These share no
        // factor, so the first 12 attempts already pair each victim with each delay from 0 to 3
        // steps, and resets hit the bricks at different stages of their scatter.
        PlayerCharacter* victim = Computer(attempt % 3);
        GiveBricks(victim, 5);
        victim->KnockDown(level->localPlayer.Get());
        Step(attempt % 4);
        ASSERT_GT(Census().loose + Census().inFlight, 0) << "bricks were scattered";
        level->ResetLevel();
        Whereabouts w = Census();
        EXPECT_EQ(w.misplaced, 0) << "attempt " << attempt;
        EXPECT_EQ(w.inFlight, 0);
        EXPECT_EQ(w.stacked, 0);
        // A brick at a spawn point is counted in both numbers, so equality means no loose brick
        // lies anywhere else.
        EXPECT_EQ(w.loose, w.atPoints) << "only the spawn points' bricks lie about";
        EXPECT_EQ(BricksInPlay(), created) << "attempt " << attempt;
        std::set<Brick*> distinct;
        // Inserting into a set fails on a repeat, which exposes a brick the pool lists as handed
        // out twice.
        for (Brick* b : level->brickPool.GetList()) EXPECT_TRUE(distinct.insert(b).second) << "a brick out twice";
        for (const engine::Ref<Brick>& b : level->looseBricks) EXPECT_NE(b->state(), Brick::BrickState::Used);
    }
}

TEST_F(LevelMatchTest, ADestroyedLevelIsNoLongerTheMainOne) {
    BuildWorld(1);
    ASSERT_EQ(Level::main.Get(), level);
    // The level goes with the world root it hangs under, and the step lets the destruction take
    // effect.
    engine::Object::Destroy(worldRoot);
    Step();
    EXPECT_FALSE(Level::main.IsSet());
}

}  // namespace
}  // namespace stackfall_test
