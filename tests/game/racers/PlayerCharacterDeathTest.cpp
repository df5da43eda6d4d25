/*
 * Follows a racer through death, respawn and finish, and checks how results are ranked. A log
 * stands in for the game mode: the level reports deaths to it, and the tests read victim,
 * aggressor and method back. The fixture sets up two racers of different factions, hooks in the
 * log before the match starts and runs a few steps so that the racers have found their floor.
 * Several tests finish by checking that no pooled brick was lost or held twice, since dying and
 * respawning both move whole stacks about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/level/DeathZone.h"
#include "game/level/ILevelHost.h"
#include "RacerFixture.h"

namespace {

using engine::Vector3;
using Stackfall::Brick;
using Stackfall::PlayerCharacter;
using CharaState = PlayerCharacter::CharaState;
using KillMethod = Stackfall::UI::KillScreen::KillMethod;

// The mode around the match, as far as deaths go: writes down who died and by whose hand.
class DeathLog : public engine::Cloneable<DeathLog, OrvexGameUtils::ComponentBase>, public Stackfall::ILevelHost {
public:
    struct Death {
        PlayerCharacter* victim;
        PlayerCharacter* aggressor;
        KillMethod killMethod;
    };
    // The mode has no level description, database or user to offer, so the match has to run with
    // null for all three.
    const Stackfall::MapDefinition::LevelDescription* GetLevelDescription() const override { return nullptr; }
    Stackfall::GameDatabase* GetGameDatabase() const override { return nullptr; }
    Stackfall::User* GetUser() const override { return nullptr; }
    void AssignCommander(PlayerCharacter*, const Stackfall::LevelDefinition::PlayerDefinition*) override {}
    void SetLocalPlayer(PlayerCharacter*) override {}
    void OnPlayerDeath(PlayerCharacter* victim, PlayerCharacter* aggressor, KillMethod killMethod) override {
        deaths.push_back({victim, aggressor, killMethod});
    }
    void ShowGameOverScreen() override {}
    void OnMatchEnd(PlayerCharacter*) override {}
    std::vector<Death> deaths;
};

class PlayerCharacterDeathTest : public stackfall_test::RacerFixture {
protected:
    PlayerCharacterDeathTest() {
        // The world comes first because the log is hooked into its level. The log is in place
        // before the racers join and the match starts.
        world = BuildWorld();
        log = Make("Mode")->AddComponent<DeathLog>();
        world.level->gameplayMode = log;
        racer = WorldRacer(world, Vector3(0.0f, 0.0f, -5.0f), 0, "Racer");
        // A rival far away keeps the match going when the racer dies.
        rival = WorldRacer(world, Vector3(-8.0f, 0.0f, -18.0f), 1, "Rival");
        StartMatch(world);
        Steps(3);
    }

    // Every brick the pool handed out is in exactly one place: loose, on a racer's stack or in flight.
    void ExpectEveryBrickInOnePlace() {
        // Goes by the pool's own list and not by the racers' stacks, so a brick that nobody holds
        // any more is found as well.
        auto& handedOut = world.level->brickPool.GetList();
        for (const auto& entry : handedOut) {
            Brick* b = entry.Get();
            ASSERT_NE(b, nullptr);
            // Counting instead of stopping at the first hit catches both errors: 0 is a lost
            // brick, 2 is one that is loose and carried at once, for instance.
            int places = 0;
            for (const auto& loose : world.level->looseBricks) places += loose.Get() == b ? 1 : 0;
            for (PlayerCharacter* r : {racer, rival}) {
                for (const auto& carried : r->bricksCollected) places += carried.Get() == b ? 1 : 0;
            }
            // A used brick is in neither list, so its state is the only thing that accounts for
            // it.
            if (b->state() == Brick::BrickState::Used) ++places;
            EXPECT_EQ(places, 1) << b->name();
        }
    }

    World world;
    DeathLog* log = nullptr;
    PlayerCharacter* racer = nullptr;
    PlayerCharacter* rival = nullptr;
};

TEST_F(PlayerCharacterDeathTest, ADeadRacerLeavesPlayWithItsStackAndIsReportedOnce) {
    racer->SetBrickNumber(4);
    Steps(5);
    // Makes sure the racer really is on the floor, or the later checks that it left would prove
    // nothing.
    ASSERT_EQ(racer->levelFloor.Get(), world.floor);
    // Starts from a value other than zero, so the zero expected below shows that death resets it.
    racer->bricksAtTheEndCount = 9;
    racer->OnDeath(int(KillMethod::Burned));
    const float diedAt = racer->deathTime;
    EXPECT_TRUE(racer->isDead);
    EXPECT_FLOAT_EQ(diedAt, engine::Time::time());
    EXPECT_EQ(racer->brickCountWhenDied, 4);
    EXPECT_EQ(racer->bricksAtTheEndCount, 0);
    EXPECT_FALSE(racer->gameObject()->activeSelf());
    EXPECT_EQ(racer->levelFloor.Get(), nullptr);
    // Both sides of the link must go: the racer forgets its floor, and the floor's player list no
    // longer holds the racer.
    EXPECT_EQ(std::count(world.floor->players.begin(), world.floor->players.end(), racer), 0);
    ASSERT_EQ(log->deaths.size(), 1u);
    EXPECT_EQ(log->deaths[0].victim, racer);
    EXPECT_EQ(log->deaths[0].aggressor, nullptr) << "it was not knocked down";
    EXPECT_EQ(log->deaths[0].killMethod, KillMethod::Burned);
    ExpectEveryBrickInOnePlace();

    // Moves the clock on, so a second death that was wrongly accepted would show up as a different
    // death time.
    Steps(5);
    racer->OnDeath(int(KillMethod::Drowning));
    EXPECT_EQ(racer->deathTime, diedAt) << "a dead racer does not die again";
    EXPECT_EQ(log->deaths.size(), 1u);
}

TEST_F(PlayerCharacterDeathTest, ARacerThatDiesOffAnyFloorIsReportedToTheLevelAllTheSame) {
    // With no floor the report cannot depend on one, yet the level and its mode must still hear of
    // the death.
    racer->EnterLevelFloor(nullptr);
    racer->OnDeath(int(KillMethod::Fall));
    ASSERT_EQ(log->deaths.size(), 1u);
    EXPECT_EQ(log->deaths[0].victim, racer);
    EXPECT_EQ(log->deaths[0].killMethod, KillMethod::Fall);
}

TEST_F(PlayerCharacterDeathTest, AZoneSplashesAndKillsALivingRacerOnlyAndBlamesWhoeverKnockedItIn) {
    engine::GameObject* zoneGo = Make("Water");
    auto* zone = zoneGo->AddComponent<Stackfall::DeathZone>();
    zone->killMethod = KillMethod::Drowning;
    zone->playerSound = Clip("splash");
    zone->soundSource = Make("Speaker", zoneGo)->AddComponent<engine::AudioSource>();
    rival->SetBrickNumber(5);
    racer->SetBrickNumber(2);
    // The knock-down leaves the rival as aggressor, and the death that follows takes the blame
    // from there.
    racer->KnockDown(rival);

    // The zone is entered by calling its handler with the racer's collider, so no physics step is
    // needed and nothing else can happen in between.
    zone->OnTriggerEnter(racer->charaCollider.Get());
    EXPECT_TRUE(racer->isDead);
    EXPECT_TRUE(zone->soundSource->isPlaying());
    EXPECT_EQ(zone->soundSource->transform()->position(), racer->GetWorldPos()) << "the sound comes from the racer";
    ASSERT_EQ(log->deaths.size(), 1u);
    EXPECT_EQ(log->deaths[0].aggressor, rival);
    EXPECT_EQ(log->deaths[0].killMethod, KillMethod::Drowning);

    // Its second collider, or a second zone in the same step.
    zone->soundSource->Stop();
    racer->OnEnteredDeathZone(zone);
    EXPECT_FALSE(zone->soundSource->isPlaying());
    EXPECT_EQ(log->deaths.size(), 1u);
}

TEST_F(PlayerCharacterDeathTest, ARacerRespawnsFacingAheadWithAsManyNewBricksAndNoneIsLost) {
    racer->SetBrickNumber(5);
    // Turned to 90 degrees, so that facing 0 after the respawn is a result and not a leftover.
    racer->TeleportTo(racer->GetWorldPos(), 90.0f, 0.0f);
    std::vector<Brick*> before;
    for (const auto& b : racer->bricksCollected) before.push_back(b.Get());
    // If the old stack were not returned before the new one is taken, the pool would have to
    // create five more bricks and this number would rise.
    const int created = world.level->brickPool.AllocatedCount();
    racer->respawnFxRoot = Make("burst", racer->gameObject())->transform();
    racer->respawnFxRoot->gameObject()->SetActive(false);

    // The racer is still alive here, so the call must change nothing: it keeps its bricks and the
    // burst stays off.
    racer->OnRespawn(Vector3(3.0f, 0.0f, -8.0f));
    EXPECT_EQ(racer->bricksTotalCount(), 5) << "a living racer is not respawned";
    EXPECT_FALSE(racer->respawnFxRoot->gameObject()->activeSelf());

    racer->OnDeath(int(KillMethod::Fall));
    racer->OnRespawn(Vector3(3.0f, 0.0f, -8.0f));
    EXPECT_FALSE(racer->isDead);
    EXPECT_TRUE(racer->gameObject()->activeSelf());
    EXPECT_EQ(racer->GetWorldPos(), Vector3(3.0f, 0.0f, -8.0f));
    // Compared as an angle difference, so 360 counts as 0.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(racer->worldAngle(), 0.0f), 0.0f, 1e-3f);
    EXPECT_EQ(racer->bricksTotalCount(), 5);
    EXPECT_TRUE(racer->respawnFxRoot->gameObject()->activeSelf());
    EXPECT_EQ(world.level->brickPool.AllocatedCount(), created) << "the old stack went back to the pool";
    ExpectEveryBrickInOnePlace();
    Steps(5);
    EXPECT_EQ(racer->levelFloor.Get(), world.floor);
}

TEST_F(PlayerCharacterDeathTest, ARacerThatDiedOnABridgeComesBackOffItAndCanBeKnockedDownOnItsFloor) {
    racer->SetBrickNumber(2);
    racer->TeleportTo(world.bridge->GetStepWorldPos(1), 0.0f, 0.0f);
    Steps(3);
    // Without this the checks after the death would also hold for a racer that had never reached
    // the bridge.
    ASSERT_TRUE(racer->isOnBridge());
    racer->OnDeath(int(KillMethod::Fall));
    EXPECT_FALSE(racer->isOnBridge());
    // As with the floor, the bridge's own list has to let go of the racer, and not just the racer
    // of the bridge.
    EXPECT_EQ(std::count(world.bridge->playersOnBoard.begin(), world.bridge->playersOnBoard.end(), racer), 0);

    rival->SetBrickNumber(6);
    rival->TeleportTo(Vector3(0.0f, 0.0f, -10.0f), 0.0f, 0.0f);
    // It comes back with the two bricks it died with, 0.4 from a rival carrying six. A leftover
    // bridge would exempt it from the pair check and it would stay on its feet.
    racer->OnRespawn(Vector3(0.4f, 0.0f, -10.0f));
    Steps(3);
    EXPECT_EQ(racer->levelFloor.Get(), world.floor);
    EXPECT_EQ(racer->state, CharaState::KnockedDown) << "the level's pair check reached it";
    EXPECT_EQ(racer->knockDownAggressor.Get(), rival);
    EXPECT_EQ(racer->bricksTotalCount(), 0);
    ExpectEveryBrickInOnePlace();
}

TEST_F(PlayerCharacterDeathTest, ARacerThatDiedMidJumpComesBackRunningAndDoesNotFinishTheJump) {
    bool landed = false;
    racer->Jump(Vector3(0.0f, 0.0f, -15.0f), 0.0f, 2.0f, [&landed] { landed = true; }, 0.5f, 0.0f, 0.1f, 100.0f,
                false);
    // Far enough into the jump to be in the air, but not yet landed.
    Steps(10);
    racer->OnDeath(int(KillMethod::Fall));
    EXPECT_EQ(racer->state, CharaState::Running);
    racer->OnRespawn(Vector3(5.0f, 0.0f, -5.0f));
    // Gives a jump that was still pending ample time to carry on, call its callback and drag the
    // racer towards z = -15.
    Steps(120);
    EXPECT_FALSE(landed);
    EXPECT_NEAR(racer->GetWorldPos().x, 5.0f, 0.1f);
    EXPECT_NEAR(racer->GetWorldPos().z, -5.0f, 0.1f);
    EXPECT_NEAR(racer->GetWorldPos().y, 0.0f, 0.15f) << "standing on the floor, not flying";
}

TEST_F(PlayerCharacterDeathTest, ARacerThatDiedKnockedDownComesBackDown) {
    racer->KnockDown(nullptr);
    // Unlike a jump, a knock-down outlasts death: the state is kept and the respawned racer starts
    // in it.
    racer->OnDeath(int(KillMethod::Fall));
    racer->OnRespawn(Vector3(5.0f, 0.0f, -5.0f));
    EXPECT_EQ(racer->state, CharaState::KnockedDown) << "it gets up the usual way";
}

TEST_F(PlayerCharacterDeathTest, TheFinishCountsOnlyWhileTheMatchRuns) {
    (void)racer->PickupPowerUpItem(Stackfall::PowerUpType::Speed);
    ASSERT_TRUE(racer->superSpeedState().Start());
    // Ending the match by its flag alone leaves the rest untouched, so the refused finish must
    // leave the super speed running too.
    world.level->matchInProgress = false;
    racer->OnFinishReached();
    EXPECT_FALSE(racer->reachedTheFinish);
    EXPECT_TRUE(racer->superSpeedOn());

    world.level->matchInProgress = true;
    racer->OnFinishReached();
    EXPECT_TRUE(racer->reachedTheFinish);
    EXPECT_FALSE(racer->superSpeedOn());
    // The first accepted finish ends the match, which is what turns the rival's away just after.
    EXPECT_TRUE(world.level->matchEnded);
    rival->OnFinishReached();
    EXPECT_FALSE(rival->reachedTheFinish) << "the match has ended";
}

TEST_F(PlayerCharacterDeathTest, ResultsRankTheFinishThenTheLivingThenTheLastToDieThenProgress) {
    using PC = PlayerCharacter;
    struct Case {
        const char* name;
        void (*a)(PC&);
        void (*b)(PC&);
        // Negative when a ranks ahead of b, positive when b does, 0 for a tie.
        int expected;
    };
    // The rows follow the order of the rules. To show that a higher rule wins, the loser often
    // leads in a lower one: with 2 gates against none, a stays ahead although b completed 5
    // bridges. In the row with equal death times the tie falls through to the gates, and b wins.
    const Case cases[] = {
        {"finish first", [](PC& r) { r.reachedTheFinish = true; }, [](PC& r) { r.gatesOpenedCount = 5; }, -1},
        {"living before dead", [](PC& r) { r.isDead = false; },
         [](PC& r) { r.isDead = true, r.gatesOpenedCount = 5; }, -1},
        {"the later death first", [](PC& r) { r.isDead = true, r.deathTime = 30.0f; },
         [](PC& r) { r.isDead = true, r.deathTime = 20.0f, r.gatesOpenedCount = 3; }, -1},
        {"dead at once: gates decide", [](PC& r) { r.isDead = true, r.deathTime = 20.0f; },
         [](PC& r) { r.isDead = true, r.deathTime = 20.0f, r.gatesOpenedCount = 1; }, 1},
        {"more gates", [](PC& r) { r.gatesOpenedCount = 2; }, [](PC& r) { r.bridgesCompletedCount = 5; }, -1},
        {"more bridges", [](PC& r) { r.bridgesCompletedCount = 1; }, [](PC& r) { r.SetBrickNumber(9); }, -1},
        {"more bricks carried", [](PC& r) { r.SetBrickNumber(3); },
         [](PC& r) { r.SetBrickNumber(2), r.bricksPutDownCount = 9; }, -1},
        {"more laid", [](PC& r) { r.bricksPutDownCount = 4; }, [](PC& r) { r.bricksPickedUpCount = 9; }, -1},
        {"more picked up", [](PC& r) { r.bricksPickedUpCount = 1; }, [](PC&) {}, -1},
        {"equal", [](PC&) {}, [](PC&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same two racers serve all rows, so whatever a row may have set has to be cleared
        // before the next one.
        for (PC* r : {racer, rival}) {
            r->ResetMatchStats();
            r->RemoveAllBricks();
            r->isDead = false;
            r->reachedTheFinish = false;
            r->deathTime = 0.0f;
        }
        c.a(*racer);
        c.b(*rival);
        EXPECT_EQ(PC::CompareByResults(racer, rival), c.expected);
        // Swapping the arguments must flip the sign, or a sort using this comparison would give an
        // order that depends on where it started.
        EXPECT_EQ(PC::CompareByResults(rival, racer), -c.expected);
    }
}

}  // namespace
