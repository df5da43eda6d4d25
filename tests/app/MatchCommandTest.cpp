/*
 * Plays whole matches through MatchCommand without a window and checks the exit code, the JSON
 * report on out and the messages on err. Code 0 means the match ended, 1 that it ran out of game
 * time and 2 that the level does not exist. The fixture registers the scenes and racers once,
 * before its tests load any level. The last two tests go around the command: they load a level
 * with HeadlessMatch and step the runtime frame by frame, to look at states the report does not
 * show.
 */
#include "app/MatchCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "content/match/HeadlessMatch.h"
#include "content/racers/RacerContent.h"
#include "content/racers/RouteCommander.h"
#include "game/racers/PlayerAICommander.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "RepositoryContent.h"
#include "engine/services/JsonCodec.h"
#include "game/data/GameDatabase.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace {

namespace fs = std::filesystem;
using Json = engine::Json;
using Choice = Stackfall::HeadlessLevelHost::RespawnChoice;

using stackfall_app_test::RepositoryContent;

class MatchCommandTest : public ::testing::Test {
protected:
    // Registration is shared by the suite's tests and comes before the first of them, since both
    // the command and HeadlessMatch::Load work on this content.
    static void SetUpTestSuite() {
        Stackfall::LevelScene::Register(RepositoryContent());
        Stackfall::RacerContent::Register();
    }

    // Clears both streams first, so that out and err hold the text of the latest run alone. The
    // runtime and platform are local, so each run gets new ones even when a test plays several
    // matches.
    int Run(MatchCommand::Options options) {
        out.str("");
        err.str("");
        engine::Runtime runtime;
        engine::HeadlessPlatform platform(540, 960);
        return MatchCommand(out, err).Run(options, RepositoryContent(), runtime, platform);
    }
    // Shorthand for a level and a seed; the other options keep their defaults, including the time
    // limit that ExpectAWonMatch relies on.
    int Run(int level, uint32_t seed = 1) {
        MatchCommand::Options options;
        options.levelNumber = level;
        options.seed = seed;
        return Run(options);
    }
    // Parses the whole of out as one document, so call it only after a run that printed a report.
    // A run refused for its level leaves out empty.
    Json Report() const { return Json::parse(out.str()); }

    std::ostringstream out;
    std::ostringstream err;
};

// The winner ranks first, over the line; the podium holds the first three of the ranking.
void ExpectAWonMatch(const Json& report, size_t racers) {
    // A failed ASSERT in this helper returns from the helper alone, and the calling test goes on.
    // The report is printed with it to show what the match gave.
    ASSERT_TRUE(report["winner"].is_string()) << report.dump(2);
    const Json& ranking = report["ranking"];
    ASSERT_EQ(ranking.size(), racers) << report.dump(2);
    EXPECT_EQ(ranking[0]["name"], report["winner"]);
    EXPECT_TRUE(ranking[0]["reachedTheFinish"].get<bool>());
    // Starts at 1 because the winner holds place 0. Nobody else may have reached the finish: the
    // match is over once the first racer does.
    for (size_t i = 1; i < ranking.size(); ++i) EXPECT_FALSE(ranking[i]["reachedTheFinish"].get<bool>());
    ASSERT_EQ(report["podium"].size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(report["podium"][k], ranking[k]["name"]);
    EXPECT_GT(report["matchTime"].get<double>(), 0.0);
    // This bound holds for callers that leave maxSeconds at its default.
    EXPECT_LE(report["matchTime"].get<double>(), MatchCommand::DEFAULT_MAX_SECONDS);
}

TEST_F(MatchCommandTest, LevelOneWithSeedOneEndsWithItsWinnerFirstAndThreeOnThePodium) {
    ASSERT_EQ(Run(1, 1), 0) << err.str();
    const Json report = Report();
    EXPECT_EQ(report["level"], 1);
    ExpectAWonMatch(report, 4);
    const Json& human = report["ranking"][0]["isLocalPlayer"].get<bool>() ? report["ranking"][0] : report["ranking"][1];
    // Checks that the keys are present, not what they hold, so tuning the match does not break
    // this test, but renaming a field of the report does.
    for (const char* key : {"name", "factionId", "isLocalPlayer", "reachedTheFinish", "isDead", "deathTime",
                            "bricksPutDownCount", "knockedRivalsCount", "knocksReceivedCount", "bricksStolenCount",
                            "bricksPickedUpCount", "bricksAtTheEndCount", "bridgesCompletedCount",
                            "gatesOpenedCount"}) {
        EXPECT_TRUE(human.contains(key)) << key;
    }
    for (const char* key : {"knockDowns", "deaths", "respawns"}) EXPECT_TRUE(report[key].is_number()) << key;
}

TEST_F(MatchCommandTest, TheSameSeedRacesTheSameMatch) {
    ASSERT_EQ(Run(6, 42), 0) << err.str();
    // The first report is copied because the next Run clears out. The whole text is compared, so
    // nothing in the report may differ between runs of one seed, such as a reading of the wall
    // clock.
    const std::string first = out.str();
    ASSERT_EQ(Run(6, 42), 0) << err.str();
    EXPECT_EQ(out.str(), first);
}

// Every level of the maps, one after the other in one process, as a player would meet them.
TEST_F(MatchCommandTest, EveryLevelEndsWithinItsGameSecondsAndRanksAllItsRacers) {
    std::vector<std::string> problems;
    const auto database = Stackfall::HeadlessMatch::LoadDatabase(RepositoryContent(), problems);
    ASSERT_TRUE(database);
    // The count is fixed on purpose: the bad-level test below uses 16 as the first number past the
    // end, so adding a level means changing both.
    ASSERT_EQ(database->levelCount(), 15);
    for (int level = 1; level <= database->levelCount(); ++level) {
        // Names the level in each failure of this round, including those reported from inside
        // ExpectAWonMatch.
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(Run(level), 0) << err.str();
        const Json report = Report();
        // Level numbers start at 1 and the list at 0, so level 1 is read from index 0. The
        // definition's players leave out the human, hence the one added: level 15 lists seven and
        // races eight.
        const size_t racers = database->levelDescList[size_t(level - 1)]->levelDef->players.size() + 1;
        // A match may end with nobody over the line and still exit with 0. Then there is no winner
        // to check, but the ranking must still hold every racer.
        if (report["winner"].is_null()) {
            EXPECT_EQ(report["ranking"].size(), racers);
        } else {
            ExpectAWonMatch(report, racers);
        }
        if (level == 15) {
            EXPECT_EQ(report["ranking"].size(), 8u);
        }
    }
}

// Told before any platform exists, so a window never opens for a level that cannot run.
TEST_F(MatchCommandTest, ALevelTheMapsDoNotHoldIsABadArgument) {
    EXPECT_EQ(Run(16), 2);
    EXPECT_NE(err.str().find("LEVEL: there is no level 16; the maps hold levels 1 to 15"), std::string::npos)
        << err.str();
    EXPECT_TRUE(out.str().empty());
    MatchCommand::Options options;
    // Validate is called without a runtime or platform. 0 and 16 lie just outside the range 1 to
    // 15, and the 15 tried after the loop is its upper edge.
    for (const int level : {0, 16}) {
        options.levelNumber = level;
        EXPECT_EQ(MatchCommand(out, err).Validate(options, RepositoryContent()), 2) << level;
    }
    options.levelNumber = 15;
    EXPECT_EQ(MatchCommand(out, err).Validate(options, RepositoryContent()), 0);
}

TEST_F(MatchCommandTest, AMatchOutOfTimeExitsWithOneAndReportsTheStandings) {
    MatchCommand::Options options;
    options.levelNumber = 15;
    // Two game seconds are meant to be too short for anyone to finish level 15, so the run has to
    // stop at the limit.
    options.maxSeconds = 2.0f;
    EXPECT_EQ(Run(options), 1);
    const Json report = Report();
    EXPECT_TRUE(report["winner"].is_null());
    EXPECT_TRUE(report["podium"].empty());
    EXPECT_EQ(report["ranking"].size(), 8u);
    // Asks for at least 2.0 and not for exactly 2.0, since game time moves on by whole frames and
    // the last one may pass the limit.
    EXPECT_GE(report["matchTime"].get<double>(), 2.0);
    EXPECT_NE(err.str().find("did not end within 2 game seconds"), std::string::npos) << err.str();
}

// The human's death pauses the match; a second of real time later the offer is taken or turned down.
TEST_F(MatchCommandTest, TheRespawnOfferIsAnsweredAfterASecondOfRealTime) {
    // Each choice gets its own runtime and its own load of the level, so the counts of deaths and
    // respawns start afresh.
    for (Choice choice : {Choice::Accept, Choice::Decline}) {
        engine::Runtime runtime;
        std::vector<std::string> problems;
        Stackfall::HeadlessMatch::Settings settings;
        settings.database = Stackfall::HeadlessMatch::LoadDatabase(RepositoryContent(), problems);
        settings.respawnChoice = choice;
        std::string error;
        Stackfall::HeadlessLevelHost* host = Stackfall::HeadlessMatch::Load(settings, error);
        ASSERT_TRUE(host) << error;
        Stackfall::Level* level = host->level();
        // A few frames to get the match going. beginAtOnce is left at its default here, unlike in
        // the test below.
        for (int i = 0; i < 10; ++i) runtime.Frame(MatchCommand::FRAME_SECONDS);
        ASSERT_TRUE(level->matchInProgress);
        Stackfall::PlayerCharacter* human = level->localPlayer.Get();
        // The death is reported directly, without having to steer the racer off the level. The
        // pause must already be on when the call returns, before another frame runs.
        human->OnDeath(static_cast<int>(Stackfall::UI::KillScreen::KillMethod::Fall));
        EXPECT_TRUE(level->matchPaused);
        // The two loops bracket the delay: after 55 frames the offer must still be open, and after
        // ten more, 65 in all, it must have been answered. Changing FRAME_SECONDS or the delay
        // means choosing these counts again.
        for (int i = 0; i < 55; ++i) runtime.Frame(MatchCommand::FRAME_SECONDS);
        EXPECT_TRUE(human->isDead);
        EXPECT_TRUE(host->respawnOfferOpen());
        for (int i = 0; i < 10; ++i) runtime.Frame(MatchCommand::FRAME_SECONDS);
        EXPECT_FALSE(host->respawnOfferOpen());
        EXPECT_EQ(host->deaths(), 1);
        // Accepting brings the human back and lifts the pause. Declining leaves the human dead and
        // ends the match without a winner.
        if (choice == Choice::Accept) {
            EXPECT_FALSE(human->isDead);
            EXPECT_EQ(host->respawns(), 1);
            EXPECT_FALSE(level->matchPaused);
            EXPECT_TRUE(level->matchInProgress);
        } else {
            EXPECT_TRUE(human->isDead);
            EXPECT_EQ(host->respawns(), 0);
            EXPECT_TRUE(host->matchEnded());
            EXPECT_FALSE(host->hasWinner());
        }
    }
}

// The route commander (the human's autopilot) and the computer racers stand still until the match begins, then collects; a knock-down stops its plan
// until the racer is up again, when it plans afresh.
TEST_F(MatchCommandTest, RouteSteeredRacersIdleUntilTheMatchAndPlanAgainAfterAKnockDown) {
    using Phase = Stackfall::RouteCommander::Phase;
    engine::Runtime runtime;
    std::vector<std::string> problems;
    Stackfall::HeadlessMatch::Settings settings;
    settings.database = Stackfall::HeadlessMatch::LoadDatabase(RepositoryContent(), problems);
    // Holds the match back so that the idle time before BeginMatch can be watched.
    settings.beginAtOnce = false;
    std::string error;
    Stackfall::HeadlessLevelHost* host = Stackfall::HeadlessMatch::Load(settings, error);
    ASSERT_TRUE(host) << error;
    Stackfall::Level* level = host->level();
    auto route = [](const Stackfall::PlayerCharacter* chara) {
        return chara->gameObject()->GetComponent<Stackfall::RouteCommander>();
    };
    // Positions are kept in the order of level->players, and the loop below pairs them by the same
    // index.
    std::vector<engine::Vector3> start;
    for (const auto& chara : level->players) start.push_back(chara->GetWorldPos());
    for (int i = 0; i < 60; ++i) runtime.Frame(MatchCommand::FRAME_SECONDS);
    for (size_t i = 0; i < level->players.size(); ++i) {
        const Stackfall::PlayerCharacter* chara = level->players[i].Get();
        if (chara->isLocalPlayer) {
            ASSERT_TRUE(route(chara)) << chara->playerName;
            EXPECT_EQ(route(chara)->phase(), Phase::Idle);
        } else {
            EXPECT_TRUE(chara->gameObject()->GetComponent<Stackfall::PlayerAICommander>()) << chara->playerName;
        }
        const engine::Vector3 moved = chara->GetWorldPos() - start[i];
        EXPECT_LT(std::hypot(moved.x, moved.z), 0.05f) << chara->playerName;  // settling onto the floor aside
    }
    level->BeginMatch();
    for (int i = 0; i < 30; ++i) runtime.Frame(MatchCommand::FRAME_SECONDS);
    Stackfall::PlayerCharacter* human = level->localPlayer.Get();
    EXPECT_EQ(route(human)->phase(), Phase::Collecting);
    // start[0] serves as the human's starting place, which rests on the local player being first
    // in level->players.
    EXPECT_GT((human->GetWorldPos() - start[0]).magnitude(), 1.0f);
    EXPECT_TRUE(route(human)->targetBridge());

    human->KnockDown(nullptr);
    // The plan has to stop within the KnockDown call itself, as no frame runs in between.
    EXPECT_EQ(route(human)->phase(), Phase::Down);
    // Waits for the racer to get up, but for no more than 600 frames, so a racer that stays down
    // fails the next check and does not hang the test.
    for (int i = 0; i < 600 && human->state != Stackfall::PlayerCharacter::CharaState::Running; ++i)
        runtime.Frame(MatchCommand::FRAME_SECONDS);
    ASSERT_EQ(human->state, Stackfall::PlayerCharacter::CharaState::Running);
    // One more frame lets the commander see that the racer is running again. Which phase it then
    // picks is left open; it just may not be Down or Idle.
    runtime.Frame(MatchCommand::FRAME_SECONDS);
    EXPECT_NE(route(human)->phase(), Phase::Down);
    EXPECT_NE(route(human)->phase(), Phase::Idle);
}

}  // namespace
