#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "RepositoryContent.h"
#include "content/match/HeadlessMatch.h"
#include "content/racers/RacerContent.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/data/GameDatabase.h"
#include "game/level/Level.h"
#include "game/racers/PlayerAICommander.h"
#include "game/racers/PlayerCharacter.h"
#include "support/AllocationCounter.h"

namespace {

using Stackfall::PlayerCharacter;
using stackfall_app_test::RepositoryContent;

constexpr float FRAME = 1.0f / 60.0f;
constexpr float MAX_STILL_SECONDS = 3.0f;
// Less than this far from where it last stood counts as standing.
constexpr float STILL_RADIUS = 1.0f;
constexpr float MAX_MATCH_SECONDS = 900.0f;

TEST(AutopilotTest, TheSwitchIsReadAndIsOffByDefault) {
    EXPECT_FALSE(CommandLine::Parse({}).autopilot);
    const CommandLine cl = CommandLine::Parse({"--headless", "--autopilot"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_TRUE(cl.autopilot);
    EXPECT_NE(CommandLine::Usage().find("--autopilot"), std::string::npos);
}

// How long a computer racer has stood in one place while it could have run. "Standing" is staying within
// STILL_RADIUS (plan view) of where the stretch began while alive, up, not carried and not celebrating.
struct Stillness {
    engine::Vector3 anchor;
    float seconds = 0.0f;
    float longest = 0.0f;
    float longestEndedAt = 0.0f;
    Stackfall::PlayerAICommander::StrategyType strategy = Stackfall::PlayerAICommander::StrategyType::Collect;
};

float PlanDistance(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Bridges are left out: a racer walking down a bridge against others climbing it can be held there, and
// that jam is the bridges' and the layouts' to solve (see the closing note of the work on computer racers).
bool CouldRun(const Stackfall::Level& level, const PlayerCharacter& racer) {
    using CharaState = PlayerCharacter::CharaState;
    return level.matchInProgress && !racer.isDead && !racer.isOnBridge() && racer.state != CharaState::KnockedDown &&
           racer.state != CharaState::BeingTransported && racer.state != CharaState::Celebrating;
}

// The repository's scenes, racers and database, the log kept quiet.
void LoadRepositoryContent(Stackfall::HeadlessMatch::Settings& settings) {
    Stackfall::LevelScene::Register(RepositoryContent());
    Stackfall::RacerContent::Register();
    engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> problems;
    settings.database = Stackfall::HeadlessMatch::LoadDatabase(RepositoryContent(), problems);
    ASSERT_TRUE(settings.database) << (problems.empty() ? "" : problems.front());
}

// Every level, raced to its end with the human on the autopilot and the others on the computer's own
// commander: the match has a winner, every computer racer collects, and none stands still for more than
// MAX_STILL_SECONDS while it could run.
TEST(AutopilotTest, OnEveryLevelTheMatchIsWonAndNoComputerRacerStandsStill) {
    Stackfall::HeadlessMatch::Settings settings;
    ASSERT_NO_FATAL_FAILURE(LoadRepositoryContent(settings));
    for (int index = 0; index < settings.database->levelCount(); ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        engine::Runtime runtime;
        engine::Random::InitState(1);
        settings.levelIndex = index;
        std::string error;
        Stackfall::HeadlessLevelHost* host = Stackfall::HeadlessMatch::Load(settings, error);
        ASSERT_TRUE(host) << error;
        Stackfall::Level* level = host->level();
        std::vector<Stillness> still(level->players.size());
        while (!host->matchEnded() && level->matchTime < MAX_MATCH_SECONDS) {
            runtime.Frame(FRAME);
            for (size_t i = 0; i < still.size(); ++i) {
                const PlayerCharacter* racer = level->players[i].Get();
                ASSERT_TRUE(racer);
                if (racer->isLocalPlayer) continue;
                const auto* ai = dynamic_cast<const Stackfall::PlayerAICommander*>(racer->commander.Get());
                ASSERT_TRUE(ai) << racer->gameObject()->name();
                Stillness& s = still[i];
                const engine::Vector3 at = racer->GetWorldPos();
                if (!CouldRun(*level, *racer) || PlanDistance(at, s.anchor) > STILL_RADIUS) {
                    s.anchor = at;
                    s.seconds = 0.0f;
                    continue;
                }
                s.seconds += FRAME;
                if (s.seconds <= s.longest) continue;
                s.longest = s.seconds;
                s.longestEndedAt = level->matchTime;
                s.strategy = ai->strategy;
            }
        }
        ASSERT_TRUE(host->matchEnded());
        ASSERT_TRUE(host->winner());
        for (size_t i = 0; i < still.size(); ++i) {
            const PlayerCharacter* racer = level->players[i].Get();
            if (racer->isLocalPlayer) continue;
            EXPECT_GT(racer->bricksPickedUpCount, 0) << racer->gameObject()->name();
            EXPECT_LE(still[i].longest, MAX_STILL_SECONDS)
                << racer->gameObject()->name() << " stood still until " << still[i].longestEndedAt
                << " s of match time, strategy " << static_cast<int>(still[i].strategy);
        }
        EXPECT_GT(host->winner()->bricksPutDownCount, 0) << "the winner climbed";
    }
}

// Eight racers on the last level, seven on the computer's commander: once warm, their physics steps (path
// queries, decisions, path following) allocate nothing. Each step of theirs is also run once more by hand
// under the counter, since the rest of the frame is not theirs to answer for.
TEST(AutopilotTest, WarmComputerRacerStepsAllocateNothing) {
    Stackfall::HeadlessMatch::Settings settings;
    ASSERT_NO_FATAL_FAILURE(LoadRepositoryContent(settings));
    settings.levelIndex = settings.database->levelCount() - 1;
    engine::Runtime runtime;
    engine::Random::InitState(1);
    std::string error;
    Stackfall::HeadlessLevelHost* host = Stackfall::HeadlessMatch::Load(settings, error);
    ASSERT_TRUE(host) << error;
    Stackfall::Level* level = host->level();
    ASSERT_EQ(level->players.size(), 8u);
    std::vector<Stackfall::PlayerAICommander*> computers;
    for (const auto& racer : level->players) {
        if (auto* ai = dynamic_cast<Stackfall::PlayerAICommander*>(racer->commander.Get())) computers.push_back(ai);
    }
    ASSERT_EQ(computers.size(), 7u);
    while (level->matchTime < 5.0f) runtime.Frame(FRAME);
    int64_t allocations = 0;
    while (level->matchTime < 15.0f && !host->matchEnded()) {
        runtime.Frame(FRAME);
        stackfall_test::AllocationCounter counter;
        for (Stackfall::PlayerAICommander* ai : computers) ai->OnFixedUpdateControl();
        allocations += counter.count();
    }
    ASSERT_FALSE(host->matchEnded());
    EXPECT_EQ(allocations, 0);
}

}  // namespace
