/*
 * Tests the zones that end things: water that swallows bricks and kills racers, and a finish that
 * decides the match. World() builds a floor with brick points, attaches a RecordingHost to the
 * level and enters two racers on the floor; Water() then adds a death zone where a case needs one.
 * Bricks reach the zone through physics steps or direct calls, racers and the finish through
 * direct calls. Results are read from the brick points, the pool and the Census(), and from what
 * the host wrote down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LevelWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/DeathZone.h"
#include "game/level/FinishZone.h"
#include "game/level/ILevelHost.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;
using KillMethod = UI::KillScreen::KillMethod;

// Writes down the deaths and the end of the match that the level reports.
class RecordingHost : public engine::Cloneable<RecordingHost, OrvexGameUtils::ComponentBase>, public ILevelHost {
public:
    const MapDefinition::LevelDescription* GetLevelDescription() const override { return nullptr; }
    GameDatabase* GetGameDatabase() const override { return nullptr; }
    User* GetUser() const override { return nullptr; }
    void AssignCommander(PlayerCharacter*, const LevelDefinition::PlayerDefinition*) override {}
    void SetLocalPlayer(PlayerCharacter*) override {}
    // Both lists grow together, so methods[i] belongs to deaths[i]. A death reported twice would
    // show up as a second entry.
    void OnPlayerDeath(PlayerCharacter* victim, PlayerCharacter*, KillMethod method) override {
        deaths.push_back(victim);
        methods.push_back(method);
    }
    void ShowGameOverScreen() override {}
    void OnMatchEnd(PlayerCharacter* winner) override { winners.push_back(winner); }

    std::vector<PlayerCharacter*> deaths;
    std::vector<KillMethod> methods;
    std::vector<PlayerCharacter*> winners;
};

class ZoneTest : public LevelWorld {
protected:
    // One floor of 4 x 2 brick points behind the origin; racers of factions 0 and 1 stand on it, far from
    // the points, inside nothing.
    void World(bool withFinish = false) {
        BuildLevel();
        floor = AddFloor(4, 2);
        // The finish has to exist before Start(), so that it is there when the floor initialises
        // and isFinalFloor() can hold.
        if (withFinish) finish = Make("Finish", floor->gameObject())->AddComponent<FinishZone>();
        Start();
        host = Make("Host")->AddComponent<RecordingHost>();
        level->gameplayMode = host;
        Racer(0, Vector3(0.0f, 0.0f, 10.0f), "Red");
        Racer(1, Vector3(6.0f, 0.0f, 10.0f), "Blue");
        floor->OnLevelReset();
        // A lost brick is replaced only while its faction is on the floor, so the replacement case
        // depends on this step.
        for (PlayerCharacter* r : racers) r->EnterLevelFloor(floor);
    }
    // A water box around pos, with a splash that keeps its own height and a sound source of its own.
    DeathZone* Water(const Vector3& pos, const Vector3& size, KillMethod method = KillMethod::Drowning) {
        engine::GameObject* go = Make("Water", level->gameObject());
        go->transform()->SetPosition(pos);
        go->SetLayer(GameLayers::TRIGGER_VOLUME);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        engine::GameObject* splashObject = Make("splash", go);
        // The height of 0.25 is a value to recognise later: the splash moves to the victim in x
        // and z but must keep this y.
        splashObject->transform()->SetLocalPosition({0.0f, 0.25f, 0.0f});
        splash = splashObject->AddComponent<engine::ParticleSystem>();
        splash->playOnAwake = false;
        engine::GameObject* speaker = Make("speaker", go);
        speaker->AddComponent<engine::AudioSource>()->playOnAwake = false;
        // Added after the speaker exists, because the zone is not handed a sound source and has to
        // find one among its children.
        auto* zone = go->AddComponent<DeathZone>();
        zone->killMethod = method;
        zone->splashEffect = splash;
        zone->playerSound = engine::AudioClip::Noise("splash", 0.4f);
        return zone;
    }
    int BricksAtPointsOf(int faction) const {
        int n = 0;
        // Empty points are skipped before the faction is read.
        for (const auto& p : floor->brickSpawnPoints) n += p->brick && p->brick->factionId() == faction ? 1 : 0;
        return n;
    }
    // The racer picks two of its bricks from the floor and throws one of them loose.
    Brick* ThrowOne(PlayerCharacter* racer) {
        int taken = 0;
        for (const auto& p : floor->brickSpawnPoints) {
            Brick* b = p->brick.Get();
            // The count is tested before PickupBrick, so no third brick is taken, and it grows
            // only when a pickup succeeds.
            if (b && b->factionId() == racer->factionId && taken < 2 && racer->PickupBrick(b, true)) ++taken;
        }
        // The pointer is saved first, because the throw removes the brick from the stack.
        Brick* thrown = racer->bricksCollected.back().Get();
        racer->ExplodeBricks(1, false);
        return thrown;
    }

    LevelFloor* floor = nullptr;
    FinishZone* finish = nullptr;
    RecordingHost* host = nullptr;
    engine::ParticleSystem* splash = nullptr;
};

// Both colliders of a thrown brick land in the water in the same step: one brick goes, one comes back.
TEST_F(ZoneTest, ABrickThrownIntoTheWaterIsReplacedOnceAtAFreePointOfItsFaction) {
    World();
    // The box covers x from -3 to 3 and z from 7 to 13. Red stands in its middle, so its thrown
    // brick starts inside, while Blue at x = 6 and the brick points at z < 0 are outside. Red has
    // no collider and therefore survives.
    Water(Vector3(0.0f, 0.0f, 10.0f), Vector3(6.0f, 6.0f, 6.0f));
    PlayerCharacter* red = racers[0];
    int made = level->brickPool.AllocatedCount();
    Brick* thrown = ThrowOne(red);
    ASSERT_TRUE(thrown->dynamicCollider->enabled() && thrown->pickableCollider->enabled());
    // Of Red's 4 bricks at the points 2 were picked up, which leaves 2. One replacement makes 3; a
    // result of 4 would mean that both colliders were counted.
    ASSERT_EQ(BricksAtPointsOf(0), 2);
    Steps(3);
    EXPECT_EQ(BricksAtPointsOf(0), 3) << "exactly one replacement";
    EXPECT_EQ(BricksAtPointsOf(1), 4);
    // The replacement reuses a brick the pool already made, so the total does not grow.
    EXPECT_EQ(level->brickPool.AllocatedCount(), made);
    Whereabouts w = Census();
    EXPECT_EQ(w.misplaced, 0);
    EXPECT_EQ(w.loose, w.atPoints) << "nothing lies loose outside the points";
    EXPECT_EQ(w.stacked, 1);
    EXPECT_TRUE(host->deaths.empty());
}

TEST_F(ZoneTest, ABrickOfAFactionThatLeftTheFloorIsNotReplaced) {
    World();
    Water(Vector3(0.0f, 0.0f, 10.0f), Vector3(6.0f, 6.0f, 6.0f));
    PlayerCharacter* red = racers[0];
    Brick* thrown = ThrowOne(red);
    // Red leaves before any step runs, so the zone meets the brick when its faction is already
    // gone.
    red->EnterLevelFloor(nullptr);
    // Counted after Red has left, so that nothing that leaving does to the points is mistaken for
    // a replacement.
    int free0 = BricksAtPointsOf(0);
    Steps(3);
    EXPECT_FALSE(thrown->IsInPlay());
    EXPECT_EQ(BricksAtPointsOf(0), free0);
    EXPECT_EQ(Census().misplaced, 0);
}

TEST_F(ZoneTest, ABrickIdleInThePoolIgnoresTheZone) {
    World();
    DeathZone* zone = Water(Vector3(0.0f, 0.0f, 10.0f), Vector3(6.0f, 6.0f, 6.0f));
    // Creating a brick and giving it straight back makes sure the pool holds this very one.
    Brick* spare = level->CreateBrick();
    level->OnDisposeBrick(spare);
    int idle = level->brickPool.UnusedCount();
    int atPoints = BricksAtPointsOf(0) + BricksAtPointsOf(1);
    ASSERT_FALSE(spare->IsInPlay());
    // Both routes into the zone's handling are tried, the collider's report and the brick's own
    // callback. If either took the brick for one in play, it would be disposed of again or
    // replaced at a point.
    zone->OnTriggerEnter(spare->pickableCollider.Get());
    spare->OnEnteredDeathZone(zone);
    EXPECT_EQ(level->brickPool.UnusedCount(), idle);
    // A brick held twice could later be handed out to two users.
    level->OnDisposeBrick(spare);
    EXPECT_EQ(level->brickPool.UnusedCount(), idle) << "the pool refuses a brick it already holds";
    EXPECT_EQ(BricksAtPointsOf(0) + BricksAtPointsOf(1), atPoints);
}

// The zone reaches the racer from a collider on one of its children, and a second report (a second collider
// or zone in the same step) changes nothing.
TEST_F(ZoneTest, ARacerThatFallsInSplashesThereAndDiesWithTheZonesKillMethod) {
    World();
    DeathZone* zone = Water(Vector3(0.0f, -1.0f, 0.0f), Vector3(20.0f, 1.0f, 20.0f), KillMethod::Burned);
    PlayerCharacter* blue = racers[1];
    blue->transform()->SetPosition({3.0f, 0.5f, 4.0f});
    auto* feet = Make("feet", blue->gameObject())->AddComponent<engine::BoxCollider>();
    zone->OnTriggerEnter(feet);
    zone->OnTriggerEnter(feet);
    EXPECT_TRUE(blue->isDead);
    // Asserted, since the next line reads the first entry.
    ASSERT_EQ(host->deaths.size(), 1u);
    EXPECT_EQ(host->methods[0], KillMethod::Burned);
    Vector3 at = splash->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, 4.0f);
    EXPECT_FLOAT_EQ(splash->transform()->localPosition().y, 0.25f) << "the splash keeps its own height";
    EXPECT_TRUE(splash->isPlaying());
    engine::AudioSource* speaker = zone->soundSource.Get();
    ASSERT_TRUE(speaker) << "found among the zone's children";
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_EQ(speaker->clip, zone->playerSound);
    // Unlike the splash, the speaker takes the victim's full position, height included.
    EXPECT_EQ(speaker->transform()->position(), Vector3(3.0f, 0.5f, 4.0f));
}

using FinishZoneTest = ZoneTest;

TEST_F(FinishZoneTest, OnlyTheFirstRacerThroughItDuringTheMatchWins) {
    World(true);
    EXPECT_TRUE(floor->isFinalFloor());
    PlayerCharacter* red = racers[0];
    PlayerCharacter* blue = racers[1];
    // Red goes through too early and this must leave no trace, so that Blue can still win
    // afterwards.
    finish->OnPlayerTriggerEntry(red);
    EXPECT_FALSE(red->reachedTheFinish) << "the match has not started";
    EXPECT_FALSE(level->matchEnded);

    level->BeginMatch();
    finish->OnPlayerTriggerEntry(blue);
    EXPECT_TRUE(blue->reachedTheFinish);
    EXPECT_TRUE(level->matchEnded);
    finish->OnPlayerTriggerEntry(red);
    EXPECT_FALSE(red->reachedTheFinish) << "the match is over";
    // Comparing the whole list also shows that the end of the match was reported just once.
    EXPECT_EQ(host->winners, std::vector<PlayerCharacter*>{blue});
}

}  // namespace
}  // namespace stackfall_test
