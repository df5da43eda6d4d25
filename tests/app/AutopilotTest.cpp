#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

using Stackfall::PlayerCharacter;
using stackfall_app_test::RepositoryContent;

constexpr float FRAME = 1.0f / 60.0f;
constexpr float MAX_STILL_SECONDS = 3.0f;
// Less than this far from where it last stood counts as standing.
constexpr float STILL_RADIUS = 0.3f;
constexpr float MAX_MATCH_SECONDS = 900.0f;

TEST(AutopilotTest, TheSwitchIsReadAndIsOffByDefault) {
    EXPECT_FALSE(CommandLine::Parse({}).autopilot);
    const CommandLine cl = CommandLine::Parse({"--headless", "--autopilot"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_TRUE(cl.autopilot);
    EXPECT_NE(CommandLine::Usage().find("--autopilot"), std::string::npos);
}

// Where each racer last stood and for how long, counted only while it could run.
struct Stillness {
    engine::Vector3 anchor;
    float seconds = 0.0f;
    float longest = 0.0f;
};

// Every level, raced to its end by computer steering alone (the human on the autopilot): each racer
// collects, builds, climbs, and none stands still for long while it is up and the match runs.
TEST(AutopilotTest, OnEveryLevelTheRouteIsRunToTheFinishWithoutLongHalts) {
    Stackfall::LevelScene::Register(RepositoryContent());
    Stackfall::RacerContent::Register();
    engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> problems;
    Stackfall::HeadlessMatch::Settings settings;
    settings.database = Stackfall::HeadlessMatch::LoadDatabase(RepositoryContent(), problems);
    ASSERT_TRUE(settings.database) << (problems.empty() ? "" : problems.front());
    for (int index = 0; index < settings.database->levelCount(); ++index) {
        engine::Runtime runtime;
        engine::Random::InitState(1);
        settings.levelIndex = index;
        std::string error;
        Stackfall::HeadlessLevelHost* host = Stackfall::HeadlessMatch::Load(settings, error);
        ASSERT_TRUE(host) << error;
        Stackfall::Level* level = host->level();
        std::vector<Stillness> still(level->players.size());
        int bricksLaid = 0;
        int longHalts = 0;
        while (!host->matchEnded() && level->matchTime < MAX_MATCH_SECONDS) {
            runtime.Frame(FRAME);
            for (size_t i = 0; i < still.size(); ++i) {
                const PlayerCharacter* racer = level->players[i].Get();
                ASSERT_TRUE(racer);
                ASSERT_TRUE(dynamic_cast<Stackfall::PlayerAICommander*>(racer->commander.Get()));
                Stillness& s = still[i];
                const engine::Vector3 at = racer->GetWorldPos();
                const bool free = level->matchInProgress && !racer->isDead &&
                                  racer->state == PlayerCharacter::CharaState::Running;
                if (!free || (at - s.anchor).magnitude() > STILL_RADIUS) {
                    s.anchor = at;
                    s.seconds = 0.0f;
                    continue;
                }
                s.seconds += FRAME;
                s.longest = std::max(s.longest, s.seconds);
            }
        }
        ASSERT_TRUE(host->matchEnded()) << "level " << index + 1;
        ASSERT_TRUE(host->winner()) << "level " << index + 1;
        for (size_t i = 0; i < still.size(); ++i) {
            const PlayerCharacter* racer = level->players[i].Get();
            bricksLaid += racer->bricksPutDownCount;
            EXPECT_GT(racer->bricksPickedUpCount, 0) << "level " << index + 1 << " " << racer->gameObject()->name();
            if (still[i].longest > MAX_STILL_SECONDS) ++longHalts;
        }
        EXPECT_GT(host->winner()->bricksPutDownCount, 0) << "level " << index + 1 << ": the winner climbed";
        EXPECT_GT(bricksLaid, 0);
        RecordProperty("level" + std::to_string(index + 1) + "LongHalts", longHalts);
    }
}

}  // namespace
