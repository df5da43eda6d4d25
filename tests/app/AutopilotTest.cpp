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
#include "game/level/LevelFloor.h"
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

constexpr int LEVEL_COUNT = 15;

// How long a computer racer has stood in one place while it could have run. "Standing" is staying within
// STILL_RADIUS (plan view) of where the stretch began while alive, up, not carried and not celebrating.
struct Stillness {
    engine::Vector3 anchor;
    float seconds = 0.0f;
    float longest = 0.0f;
    float longestEndedAt = 0.0f;
    engine::Vector3 longestAt;
    bool longestOnBridge = false;
    Stackfall::PlayerAICommander::StrategyType strategy = Stackfall::PlayerAICommander::StrategyType::Collect;
};

float PlanDistance(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Bridges are left out: a racer at the foot of a bridge or walking down it against others climbing can be
// held there for longer, a jam the racers do not yet give way in.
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

void Watch(const Stackfall::Level& level, const PlayerCharacter& racer, Stillness& s) {
    const engine::Vector3 at = racer.GetWorldPos();
    if (!CouldRun(level, racer) || PlanDistance(at, s.anchor) > STILL_RADIUS) {
        s.anchor = at;
        s.seconds = 0.0f;
        return;
    }
    s.seconds += FRAME;
    if (s.seconds <= s.longest) return;
    s.longest = s.seconds;
    s.longestEndedAt = level.matchTime;
    s.longestAt = at;
    s.longestOnBridge = racer.isOnBridge();
    if (const auto* ai = dynamic_cast<const Stackfall::PlayerAICommander*>(racer.commander.Get())) {
        s.strategy = ai->strategy;
    }
}

TEST(AutopilotTest, EveryLevelOfTheDatabaseIsRaced) {
    Stackfall::HeadlessMatch::Settings settings;
    ASSERT_NO_FATAL_FAILURE(LoadRepositoryContent(settings));
    EXPECT_EQ(settings.database->levelCount(), LEVEL_COUNT) << "the level test below covers levels 1 to LEVEL_COUNT";
}

// One level per test, so the levels run side by side.
class AutopilotLevelTest : public ::testing::TestWithParam<int> {};

// The level raced to its end with the human on the autopilot and the others on the computer's own
// commander: the match has a winner, every computer racer collects, and none stands still for more than
// MAX_STILL_SECONDS while it could run off the bridges.
TEST_P(AutopilotLevelTest, TheMatchIsWonAndNoComputerRacerStandsStill) {
    Stackfall::HeadlessMatch::Settings settings;
    ASSERT_NO_FATAL_FAILURE(LoadRepositoryContent(settings));
    engine::Runtime runtime;
    engine::Random::InitState(1);
    settings.levelIndex = GetParam() - 1;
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
            ASSERT_TRUE(dynamic_cast<const Stackfall::PlayerAICommander*>(racer->commander.Get()))
                << racer->gameObject()->name();
            Watch(*level, *racer, still[i]);
        }
    }
    ASSERT_TRUE(host->matchEnded());
    ASSERT_TRUE(host->winner());
    for (size_t i = 0; i < still.size(); ++i) {
        const PlayerCharacter* racer = level->players[i].Get();
        if (racer->isLocalPlayer) continue;
        const Stillness& s = still[i];
        const auto* ai = dynamic_cast<const Stackfall::PlayerAICommander*>(racer->commander.Get());
        const engine::Vector3 at = racer->GetWorldPos();
        EXPECT_GT(racer->bricksPickedUpCount, 0)
            << racer->gameObject()->name() << " at (" << at.x << ", " << at.y << ", " << at.z << ") on "
            << (racer->levelFloor ? racer->levelFloor->gameObject()->name() : "no floor") << ", strategy "
            << static_cast<int>(ai->strategy) << ", carrying " << racer->bricksTotalCount();
        EXPECT_LE(s.longest, MAX_STILL_SECONDS)
            << racer->gameObject()->name() << " stood still until " << s.longestEndedAt << " s of match time at ("
            << s.longestAt.x << ", " << s.longestAt.y << ", " << s.longestAt.z << ")"
            << (s.longestOnBridge ? " on a bridge" : "") << ", strategy " << static_cast<int>(s.strategy);
    }
    EXPECT_GT(host->winner()->bricksPutDownCount, 0) << "the winner climbed";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutopilotLevelTest, ::testing::Range(1, LEVEL_COUNT + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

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
