#include "app/SimCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RepositoryContent.h"
#include "content/match/HeadlessMatch.h"
#include "content/match/HumanProxyCommander.h"
#include "content/match/SimLevelResult.h"
#include "content/match/SimStuckWatch.h"
#include "content/match/SimWorkerPool.h"
#include "content/racers/RacerContent.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/math/CameraUtils.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using stackfall_app_test::RepositoryContent;

// Reads in binary so that files can be compared byte for byte. A file that does not open gives an
// empty string, so the tests first assert that the run writing it succeeded.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class SimCommandTest : public ::testing::Test {
protected:
    // The registered scene folder is shared by the whole suite, so a test that registers another
    // one has to put this one back.
    static void SetUpTestSuite() {
        Stackfall::LevelScene::Register(RepositoryContent());
        Stackfall::RacerContent::Register();
        engine::Log::SetConsoleEnabled(false);
    }

    // A short run: the cap keeps it to a few seconds of match time under the sanitizers.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        SimCommand::Options options;
        std::string error;
        // A parse error ends with 2, the same code Run gives for an unknown level, so a test can
        // expect 2 without caring which step refused the arguments.
        if (!SimCommand::Parse(args, options, error)) {
            err << error;
            return 2;
        }
        // Progress is switched off so that it cannot mix with the text the tests compare.
        options.progress = false;
        return SimCommand(out, err).Run(options, RepositoryContent());
    }

    fs::path File(const std::string& name) const { return dir.path() / name; }

    stackfall_test::TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST(SimCommandParseTest, BadArgumentsAreNamed) {
    // The expected text is only a part of the message, mostly the name of the option at fault, so
    // the rest may be reworded freely. Shards count from 1, so both 0/2 and 3/2 are outside the
    // range.
    const struct {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"--matches", "0"}, "--matches"},
        {{"--matches", "-3"}, "--matches"},
        {{"--matches", "2x"}, "--matches"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--time-cap", "0"}, "--time-cap"},
        {{"--time-cap", "-5"}, "--time-cap"},
        {{"--time-cap", "nan"}, "--time-cap"},
        {{"--human", "robot"}, "--human"},
        {{"--shard", "3/2"}, "--shard"},
        {{"--shard", "0/2"}, "--shard"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--levels", "1,,2"}, "--levels"},
        {{"--matches"}, "--matches needs a value"},
        {{"--fast"}, "unknown argument: --fast"},
        {{"--merge"}, "--merge"},
    };
    for (const auto& c : cases) {
        SimCommand::Options options;
        std::string error;
        EXPECT_FALSE(SimCommand::Parse(c.args, options, error)) << c.args.front();
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    SimCommand::Options options;
    std::string error;
    ASSERT_TRUE(SimCommand::Parse({"--levels", "1,Level04", "--seed", "4294967295", "--shard", "2/3", "--human",
                                   "proxy", "--time-cap", "12.5"},
                                  options, error))
        << error;
    // Levels are kept as they were typed, numbers and scene names alike. Parse does not look them
    // up; an unknown one is refused later, by Run.
    EXPECT_EQ(options.levels, (std::vector<std::string>{"1", "Level04"}));
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.shardIndex, 2);
    EXPECT_EQ(options.shardCount, 3);
    EXPECT_EQ(options.human, Stackfall::SimHumanMode::Proxy);
    EXPECT_FLOAT_EQ(*options.timeCap, 12.5f);
    // --matches was not given, so the default must have stayed.
    EXPECT_EQ(options.matches, SimCommand::DEFAULT_MATCHES);
}

TEST_F(SimCommandTest, AnUnknownLevelExitsTwoWithTheListOfLevels) {
    // Level 1 exists, but a single unknown entry is enough to refuse the whole list.
    EXPECT_EQ(Run({"--levels", "1,99"}), 2);
    EXPECT_NE(err.str().find("\"99\""), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("15 ("), std::string::npos) << err.str();
    EXPECT_EQ(Run({"--levels", "NoSuchScene"}), 2);
}

// Every way of splitting the work gives the same bytes: one worker, two, and two shards joined.
TEST_F(SimCommandTest, JobsAndShardsGiveTheSameJson) {
    // Two levels with two matches each make four matches, and the cap of 1.5 seconds ends them
    // early.
    const std::vector<std::string> base{"--levels", "1,2", "--matches", "2", "--time-cap", "1.5"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    ASSERT_EQ(Run(with({"--jobs", "1", "--json", File("one.json").string()})), 0) << err.str();
    const std::string table = out.str();
    EXPECT_NE(table.find("capped"), std::string::npos);
    // With three workers the matches may finish in another order, yet neither the table nor the
    // file may show it.
    ASSERT_EQ(Run(with({"--jobs", "3", "--json", File("three.json").string()})), 0) << err.str();
    EXPECT_EQ(out.str(), table);
    ASSERT_EQ(Run(with({"--shard", "1/2", "--json", File("a.json").string()})), 0) << err.str();
    ASSERT_EQ(Run(with({"--shard", "2/2", "--json", File("b.json").string()})), 0) << err.str();
    // The merge gets no level, match count or cap: these have to come from the shard files for the
    // result to equal the run made in one piece.
    ASSERT_EQ(Run({"--merge", File("a.json").string(), File("b.json").string(), "--json", File("m.json").string(),
                   "--plot", File("m.png").string()}),
              0)
        << err.str();
    EXPECT_EQ(out.str(), table);
    const std::string one = ReadFile(File("one.json"));
    EXPECT_EQ(ReadFile(File("three.json")), one);
    EXPECT_EQ(ReadFile(File("m.json")), one);
    // One shard holds just a part of the matches, so its file must differ; otherwise the shards
    // would not have split anything.
    EXPECT_NE(ReadFile(File("a.json")), one);
    EXPECT_GT(fs::file_size(File("m.png")), 100u);
    // Each match hit the cap and ended with nobody winning.
    EXPECT_NE(one.find("\"capped\": 2"), std::string::npos);

    // A shard takes matches from within a level and not whole levels: the first of two holds 1 of
    // a level's 2 matches. Merging it alone is incomplete and exits with 1.
    ASSERT_EQ(Run({"--merge", File("a.json").string(), "--json", File("half.json").string()}), 1);
    EXPECT_NE(err.str().find("1 of 2 matches"), std::string::npos) << err.str();
    // The same matches in two files are refused with 2, as adding them up would count them twice.
    EXPECT_EQ(Run({"--merge", File("a.json").string(), File("a.json").string()}), 2);
    EXPECT_NE(err.str().find("more than one file"), std::string::npos) << err.str();
    // The number of jobs differs here as well, but the checks above show that it leaves the file
    // unchanged, so the difference comes from the seed.
    ASSERT_EQ(Run(with({"--seed", "2", "--jobs", "2", "--json", File("other.json").string()})), 0);
    EXPECT_NE(ReadFile(File("other.json")), one);
}

TEST_F(SimCommandTest, ABrokenShardFileIsNamedWithItsField) {
    // The file has a seed at the top, but its match record has none of its own. The error must
    // give the path down to that record, with indexes counted from 0.
    std::ofstream(File("bad.json")) << R"({"seed": 1, "matchesPerLevel": 2, "human": "ai", "interrupted": false,
        "levels": [{"level": 1, "scene": "Level01", "baseCompletionTime": 90,
                    "matchRecords": [{"level": 1, "match": 0}]}]})";
    EXPECT_EQ(Run({"--merge", File("bad.json").string()}), 2);
    EXPECT_NE(err.str().find("bad.json: levels[0]: matchRecords[0]: seed: missing"), std::string::npos) << err.str();
    std::ofstream(File("text.json")) << "not json";
    // Both files are bad; the one named first on the command line is the one reported.
    EXPECT_EQ(Run({"--merge", File("text.json").string(), File("bad.json").string()}), 2);
    EXPECT_NE(err.str().find("text.json: not JSON"), std::string::npos) << err.str();
}

// The table still prints and the plot is still written; nothing half-written is left behind.
TEST_F(SimCommandTest, AnUnwritableJsonPathLeavesTheOtherFile) {
    // The folder does not exist, so the JSON file cannot be created there.
    const fs::path missing = dir.path() / "no-such-folder" / "out.json";
    EXPECT_EQ(Run({"--levels", "1", "--matches", "1", "--time-cap", "0.5", "--jobs", "1", "--json", missing.string(),
                   "--plot", File("p.png").string()}),
              1);
    // The spaces belong to the check: level 1 and its one match, lined up as in the table.
    EXPECT_NE(out.str().find("    1       1"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(missing.string()), std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(File("p.png")));
    EXPECT_FALSE(fs::exists(File("p.png.partial")));
}

// A level whose layout does not load shows why in its row; the levels after it still run.
TEST_F(SimCommandTest, ALevelThatDoesNotLoadShowsItsErrorAndTheOthersRun) {
    const fs::path folder = dir.path() / "content";
    fs::create_directories(folder);
    fs::copy(RepositoryContent() / "data", folder / "data", fs::copy_options::recursive);
    // The text breaks off inside an array, so the layout cannot be parsed. Only the copy in the
    // temporary folder is overwritten.
    std::ofstream(folder / "data" / "scenes" / "Level02.json") << "{ \"floors\": [ ";
    Stackfall::LevelScene::Register(folder);
    SimCommand::Options options;
    std::string error;
    ASSERT_TRUE(SimCommand::Parse({"--levels", "2,3", "--matches", "1", "--time-cap", "0.5", "--jobs", "1"}, options,
                                  error));
    options.progress = false;
    // Calls the command directly because the fixture's Run passes the repository's content. The
    // code is kept in a variable so that the usual folder can be registered again before the
    // results are checked.
    const int code = SimCommand(out, err).Run(options, folder);
    Stackfall::LevelScene::Register(RepositoryContent());
    // One failed level makes the whole run exit with 1, although level 3 was played and has its
    // row.
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.str().find("    2  error: Level02: "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("    3       1"), std::string::npos) << out.str();
}

// A stop request ends the work after the match in hand.
TEST_F(SimCommandTest, AStopEndsAfterTheCurrentMatch) {
    std::vector<std::string> problems;
    Stackfall::SimSession::Settings settings;
    settings.database = Stackfall::HeadlessMatch::LoadDatabase(RepositoryContent(), problems);
    ASSERT_TRUE(settings.database);
    settings.timeCap = 0.5f;
    std::vector<std::string> lines;
    // The tasks hold four matches in all, so there is plenty left to play when the stop comes.
    const std::vector<Stackfall::SimWorkerPool::Task> tasks{{0, {0, 1, 2}}, {1, {0}}};
    // The stop condition becomes true as soon as the first result line has arrived, so the work
    // has to end after one match even though its task lists two more.
    Stackfall::SimWorkerPool::Work(
        tasks, 0, 1, settings, [&] { return !lines.empty(); }, [&](const std::string& line) { lines.push_back(line); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"match\":0"), std::string::npos) << lines[0];
}

TEST(SimStuckWatchTest, OnlyAFreeRacerThatStaysPutIsStuck) {
    Stackfall::SimStuckWatch watch;
    const engine::Vector3 spot(0.0f, 0.0f, 0.0f);
    // The racer drifts by 0.05 a step, 0.45 in all, which still counts as staying put. Ten
    // observations of half a second give nine intervals, 4.5 seconds.
    for (int i = 0; i < 10; ++i) watch.Observe(spot + engine::Vector3(0.05f * static_cast<float>(i), 3.0f, 0.0f), true, 0.5f);
    EXPECT_FLOAT_EQ(watch.longest(), 4.5f);  // the first observation starts the stretch
    watch.Observe(spot, false, 0.5f);        // knocked down: a new stretch later
    EXPECT_FLOAT_EQ(watch.current(), 0.0f);
    // Starts a new stretch at 0. The next observation is 1.5 away, which starts another one there,
    // and the third adds its half second, so current is 0.5 while longest keeps the earlier 4.5.
    watch.Observe(spot, true, 0.5f);
    watch.Observe(spot + engine::Vector3(1.5f, 0.0f, 0.0f), true, 0.5f);  // moved away
    watch.Observe(spot + engine::Vector3(1.5f, 0.0f, 0.0f), true, 0.5f);
    EXPECT_FLOAT_EQ(watch.current(), 0.5f);
    EXPECT_FLOAT_EQ(watch.longest(), 4.5f);
}

TEST(SimLevelResultTest, PercentilesAndMeansOverTheMatches) {
    Stackfall::SimLevelResult level;
    level.baseCompletionTime = 50.0f;
    // The times are out of order on purpose, as percentiles need them sorted. The 50 second match
    // is the capped one without a winner, and the 10 second one is won by the human.
    for (float t : {40.0f, 10.0f, 30.0f, 20.0f, 50.0f}) {
        Stackfall::SimMatchRecord match;
        match.finishTime = t;
        match.winner = t == 50.0f ? "" : "x";
        // Set on every match, including the human's win and the capped one, so the count by
        // faction must leave those two out by itself.
        match.winnerFaction = 2;
        match.winnerHuman = t == 10.0f;
        match.capped = t == 50.0f;
        Stackfall::SimMatchRecord::Racer racer;
        racer.bricksLaid = static_cast<int>(t);
        racer.deaths = 1;
        match.racers.push_back(racer);
        level.matches.push_back(match);
    }
    EXPECT_FLOAT_EQ(level.FinishPercentile(0.5f), 30.0f);
    // Percentiles interpolate between the sorted times 10, 20, 30, 40 and 50. For 0.1 the position
    // is 0.1 * 4 = 0.4, which gives 10 + 0.4 * 10 = 14; for 0.9 it is 3.6, which gives 40 + 0.6 *
    // 10 = 46.
    EXPECT_FLOAT_EQ(level.FinishPercentile(0.1f), 14.0f);
    EXPECT_FLOAT_EQ(level.FinishPercentile(0.9f), 46.0f);
    EXPECT_FLOAT_EQ(level.FinishMax(), 50.0f);
    // The median of 30 divided by the base completion time of 50.
    EXPECT_FLOAT_EQ(level.MedianRatio(), 0.6f);
    // Five matches less the human's win and the capped one leave three for faction 2.
    EXPECT_EQ(level.ComputerWinsByFaction(), (std::map<int, int>{{2, 3}}));
    EXPECT_EQ(level.humanWins(), 1);
    EXPECT_EQ(level.cappedCount(), 1);
    EXPECT_DOUBLE_EQ(level.MeanBricksLaid(), 30.0);
    EXPECT_DOUBLE_EQ(level.MeanDeaths(), 1.0);
}

// The stand-in's stick, read back the way the input commander reads it, points where it wanted to go.
TEST(HumanProxyCommanderTest, TheStickRunsTheWayWanted) {
    engine::Runtime runtime;  // with no camera in it: the stick is read in world axes
    // The wanted directions differ in length, and the last one has a height of 5. Neither may
    // change the stick, which carries only the direction on the ground at full tilt.
    for (const engine::Vector3 want : {engine::Vector3(1.0f, 0.0f, 0.0f), engine::Vector3(0.0f, 0.0f, -2.0f),
                                       engine::Vector3(-1.0f, 5.0f, 1.0f)}) {
        const engine::Vector2 stick = Stackfall::HumanProxyCommander::StickTowards(want);
        float tilt = 0.0f;
        const float angle = OrvexGameUtils::CameraUtils::GetJoyAngleAndTilt(engine::Quaternion::identity(), stick,
                                                                            OrvexGameUtils::WorldPlane::XZ, tilt);
        // The angle is measured from the z axis towards x, in degrees: (1, 0, 0) gives 90, (0, 0,
        // -2) gives 180 and (-1, 5, 1) gives -45.
        const float expected = std::atan2(want.x, want.z) * 57.2957795f;
        // The remainder folds the difference into -180 to 180, so angles a full turn apart, such
        // as -45 and 315, count as equal.
        EXPECT_NEAR(std::remainder(angle - expected, 360.0f), 0.0f, 0.01f);
        EXPECT_NEAR(tilt, 1.0f, 1e-4f);
    }
}

}  // namespace
