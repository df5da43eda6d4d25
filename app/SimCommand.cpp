/*
 * Plays series of headless matches on chosen levels, or joins the results of earlier runs, and
 * reports them as one table. Play turns level names into indices, makes a task for each match that
 * falls to this shard and lets SimWorkerPool fill a SimReport through callbacks. Merge fills such
 * a report from JSON files instead. Unless an error stops them early, both end in Finish, which
 * prints the table, writes the files asked for and settles the exit code.
 */
#include "SimCommand.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "content/match/HeadlessMatch.h"
#include "content/match/SimFiles.h"
#include "content/match/SimPlot.h"
#include "content/match/SimReport.h"
#include "content/match/SimWorkerPool.h"
#include "game/data/GameDatabase.h"

namespace {

using Stackfall::SimReport;

// stoll stops at the first character it cannot use, so the count of used characters is what
// refuses "12abc", where it is 2 of 5. Text without a number and numbers that are too large throw,
// which becomes false here. A minus sign is accepted, so each caller checks the range itself.
bool ParseWhole(const std::string& text, long long& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoll(text, &used, 10);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// stof also reads "inf" and "nan", which the finiteness test turns away. Zero and negative values
// pass and are left to the caller.
bool ParseSeconds(const std::string& text, float& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        out = std::stof(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && std::isfinite(out);
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) parts.push_back(part);
    // getline reports no empty part after a trailing comma, so "1,4," would pass for "1,4". The
    // part added here lets ParseOption refuse it like any other empty entry.
    if (!text.empty() && text.back() == ',') parts.emplace_back();
    return parts;
}

bool ParseShard(const std::string& text, int& index, int& count) {
    const size_t slash = text.find('/');
    long long i = 0;
    long long n = 0;
    if (slash == std::string::npos || !ParseWhole(text.substr(0, slash), i) || !ParseWhole(text.substr(slash + 1), n))
        return false;
    // The bounds also make the casts below lossless. index and count are written only when the
    // whole text is good.
    if (n < 1 || n > 100000 || i < 1 || i > n) return false;
    index = static_cast<int>(i);
    count = static_cast<int>(n);
    return true;
}

// One option and its value; false with the message when the value is bad.
bool ParseOption(const std::string& arg, const std::string& value, SimCommand::Options& options, std::string& error) {
    long long number = 0;
    if (arg == "--levels") {
        // Kept as text, because numbers and scene names can be resolved only against a loaded
        // database, which ResolveLevels does later.
        options.levels = SplitCommas(value);
        for (const std::string& level : options.levels) {
            if (level.empty()) {
                error = "--levels: \"" + value + "\" has an empty entry";
                return false;
            }
        }
    } else if (arg == "--matches") {
        if (!ParseWhole(value, number) || number < 1 || number > 1000000) {
            error = "--matches: \"" + value + "\" is not a positive whole number";
            return false;
        }
        options.matches = static_cast<int>(number);
    } else if (arg == "--seed") {
        // Compared as long long, before the cast: a negative number would otherwise wrap into a
        // valid seed, and 4294967296 would become 0.
        if (!ParseWhole(value, number) || number < 0 || number > 0xFFFFFFFFLL) {
            error = "--seed: \"" + value + "\" is not a whole number from 0 to 4294967295";
            return false;
        }
        options.seed = static_cast<uint32_t>(number);
    } else if (arg == "--time-cap") {
        float seconds = 0.0f;
        if (!ParseSeconds(value, seconds) || seconds <= 0.0f) {
            error = "--time-cap: \"" + value + "\" is not a number of seconds above 0";
            return false;
        }
        options.timeCap = seconds;
    } else if (arg == "--json") {
        options.jsonPath = value;
    } else if (arg == "--plot") {
        options.plotPath = value;
    } else if (arg == "--human") {
        const auto mode = Stackfall::SimHumanModes::Parse(value);
        if (!mode) {
            error = "--human: \"" + value + "\" is not ai, proxy or idle";
            return false;
        }
        options.human = *mode;
    } else if (arg == "--jobs") {
        if (!ParseWhole(value, number) || number < 1 || number > 1024) {
            error = "--jobs: \"" + value + "\" is not a whole number from 1 to 1024";
            return false;
        }
        options.jobs = static_cast<int>(number);
    } else if (arg == "--shard") {
        if (!ParseShard(value, options.shardIndex, options.shardCount)) {
            error = "--shard: \"" + value + "\" is not I/N with 1 <= I <= N";
            return false;
        }
    } else {
        error = "unknown argument: " + arg;
        return false;
    }
    return true;
}

// hardware_concurrency may return 0 when the number of cores cannot be told; one job is used then.
int DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

// Rounds before it picks the form, so 59.6 becomes 60 and prints as "1m00s" rather than "60s", and
// 125 prints as "2m05s". Negative durations count as 0.
std::string Duration(double seconds) {
    const long s = std::lround(std::max(0.0, seconds));
    char text[32];
    if (s >= 60) {
        std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
    } else {
        std::snprintf(text, sizeof text, "%lds", s);
    }
    return text;
}

}  // namespace

bool SimCommand::Parse(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Filled on the side and moved to out at the very end, so a failed parse leaves the caller's
    // options as they were.
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The one option with any number of values: it takes everything up to the next argument
        // that starts with "--". In "--merge A.json B.json --json OUT" it collects two files and
        // leaves --json to the next round.
        if (arg == "--merge") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) options.mergeFiles.push_back(args[++i]);
            if (options.mergeFiles.empty()) {
                error = "--merge needs the JSON files of the shards";
                return false;
            }
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument: " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            // This list only picks the message: a trailing "--jobs" needs a value, a trailing
            // "--job" is unknown. An option added to ParseOption belongs here too, or leaving out
            // its value would be reported as an unknown argument.
            error = arg == "--levels" || arg == "--matches" || arg == "--seed" || arg == "--time-cap" ||
                            arg == "--json" || arg == "--plot" || arg == "--human" || arg == "--jobs" ||
                            arg == "--shard"
                        ? arg + " needs a value"
                        : "unknown argument: " + arg;
            return false;
        }
        if (!ParseOption(arg, args[i + 1], options, error)) return false;
        ++i;
    }
    out = std::move(options);
    return true;
}

// CommandLine::Usage carries its own copy of this synopsis, so a new option has to be added to
// both.
std::string SimCommand::Usage() {
    return "       stackfall sim [--levels 1,4,12|NAME,...|all] [--matches N] [--seed S] [--time-cap SECONDS]\n"
           "                     [--human ai|proxy|idle] [--json PATH] [--plot PATH.png] [--jobs N] [--shard I/N]\n"
           "       stackfall sim --merge A.json B.json ... [--json OUT] [--plot PATH.png]\n";
}

SimCommand::SimCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

// A merge reads no content and ignores the options for playing; besides its input files, only the
// JSON and plot paths matter to it.
int SimCommand::Run(const Options& options, const std::filesystem::path& contentFolder) {
    return options.mergeFiles.empty() ? Play(options, contentFolder) : Merge(options);
}

// Appends indices from 0 to out in the order the levels were asked for. At the first name that
// fits nothing it prints the valid ones and returns false, and out may then hold the levels found
// before it.
bool SimCommand::ResolveLevels(const Options& options, const Stackfall::GameDatabase& database, std::vector<int>& out) {
    std::string valid;
    for (int i = 0; i < database.levelCount(); ++i) {
        const Stackfall::LevelDefinition* def = database.levelDescList[static_cast<size_t>(i)]
                                                    ? database.levelDescList[static_cast<size_t>(i)]->levelDef.Get()
                                                    : nullptr;
        // Collected for the error message, as in "1 (SceneName), 2": a level without a definition
        // shows its number alone.
        valid += (valid.empty() ? "" : ", ") + std::to_string(i + 1) + (def ? " (" + def->sceneName + ")" : "");
    }
    for (const std::string& name : options.levels) {
        if (name == "all") {
            for (int i = 0; i < database.levelCount(); ++i) out.push_back(i);
            continue;
        }
        long long number = 0;
        int found = -1;
        // Text that reads as a whole number is only ever taken as a map number, so a scene whose
        // name is a number cannot be picked by that name. A number out of range leaves found at
        // -1.
        if (ParseWhole(name, number)) {
            if (number >= 1 && number <= database.levelCount()) found = static_cast<int>(number - 1);
        } else {
            for (int i = 0; i < database.levelCount() && found < 0; ++i) {
                const auto* desc = database.levelDescList[static_cast<size_t>(i)];
                if (desc && desc->levelDef && desc->levelDef->sceneName == name) found = i;
            }
        }
        if (found < 0) {
            err_ << "sim: --levels: there is no level \"" << name << "\"; the levels are " << valid << "\n";
            return false;
        }
        out.push_back(found);
    }
    return true;
}

int SimCommand::Play(const Options& options, const std::filesystem::path& contentFolder) {
    std::vector<std::string> problems;
    std::shared_ptr<Stackfall::GameDatabase> database = Stackfall::HeadlessMatch::LoadDatabase(contentFolder, problems);
    if (!database) {
        for (const std::string& problem : problems) err_ << problem << "\n";
        err_ << "sim: the content in " << contentFolder.string() << " does not load\n";
        return 1;
    }
    std::vector<int> levels;
    if (!ResolveLevels(options, *database, levels)) return 2;

    SimReport report;
    report.seed = options.seed;
    report.matchesPerLevel = options.matches;
    report.human = options.human;
    report.timeCap = options.timeCap;
    if (options.shardCount > 1)
        report.shard = std::to_string(options.shardIndex) + "/" + std::to_string(options.shardCount);
    std::vector<Stackfall::SimWorkerPool::Task> tasks;
    // Numbers the matches across all levels, so that shards take turns and share each level's
    // work. With two levels of 3 matches, shard 2/4 gets slots 1 and 5: the second match of the
    // first level and the third of the second. The shards fit together only when all are started
    // with the same levels and number of matches.
    long long slot = 0;
    for (int index : levels) {
        const auto* desc = database->levelDescList[static_cast<size_t>(index)];
        const Stackfall::LevelDefinition* def = desc ? desc->levelDef.Get() : nullptr;
        Stackfall::SimLevelResult level;
        level.levelNumber = index + 1;
        level.sceneName = def ? def->sceneName : "";
        level.baseCompletionTime = def ? def->baseCompletionTime : 0.0f;
        // Added before the shard test, so a level is in the report even when this shard plays none
        // of its matches.
        report.levels.push_back(level);
        // One task per match: a match's record depends on its own seed, never on a match played before it
        // in the same process.
        for (int m = 0; m < options.matches; ++m, ++slot) {
            if (slot % options.shardCount != options.shardIndex - 1) continue;
            tasks.push_back({index, {m}});
        }
    }

    Stackfall::SimSession::Settings settings;
    settings.database = database;
    settings.human = options.human;
    // A missing cap is passed on as 0, a value that --time-cap itself refuses, so the two cannot
    // be confused.
    settings.timeCap = options.timeCap.value_or(0.0f);
    settings.seed = options.seed;
    auto levelOf = [&report](int levelIndex) -> Stackfall::SimLevelResult* {
        for (Stackfall::SimLevelResult& level : report.levels) {
            if (level.levelNumber == levelIndex + 1) return &level;
        }
        return nullptr;
    };
    // The progress line redraws itself with carriage returns, which would only clutter a file or a
    // pipe.
    const bool showProgress = options.progress && ::isatty(STDERR_FILENO);
    const auto start = std::chrono::steady_clock::now();
    size_t done = 0;
    // The handlers capture local variables by reference, so none of them may be called after Play
    // has returned.
    Stackfall::SimWorkerPool::Handlers handlers;
    handlers.onRecord = [&](const Stackfall::SimMatchRecord& record) {
        if (Stackfall::SimLevelResult* level = levelOf(record.levelNumber - 1)) level->matches.push_back(record);
    };
    handlers.onLevelError = [&](int levelIndex, const std::string& error) {
        // Keeps the first error of a level; later ones do not replace it.
        if (Stackfall::SimLevelResult* level = levelOf(levelIndex); level && level->error.empty()) level->error = error;
    };
    handlers.onProgress = [&] {
        ++done;
        if (!showProgress) return;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The average time per match so far, times the matches left: 10 of 40 done in 30 seconds
        // gives 3 x 30 = 90, shown as "1m30s". done is at least 1 here, so the division is sound,
        // and the min keeps the unsigned difference from wrapping below zero.
        const double left = elapsed / static_cast<double>(done) * static_cast<double>(tasks.size() - std::min(done, tasks.size()));
        err_ << "\rsim: " << done << " of " << tasks.size() << " matches, about " << Duration(left) << " left   "
             << std::flush;
    };
    bool stopped = false;
    std::string error;
    const bool ran = Stackfall::SimWorkerPool::Run(tasks, options.jobs > 0 ? options.jobs : DefaultJobs(), settings,
                                                   handlers, stopped, error);
    // Blanks the progress line out, so that the messages and the table start on an empty one.
    if (showProgress) err_ << "\r" << std::string(60, ' ') << "\r" << std::flush;
    if (!ran) err_ << "sim: " << error << "\n";
    report.interrupted = stopped;
    report.SortMatches();
    // A failure is only noted here: the table and the files are still written with what was
    // played.
    bool failed = !ran;
    for (const Stackfall::SimLevelResult& level : report.levels) {
        if (!level.error.empty()) {
            err_ << "sim: level " << level.levelNumber << ": " << level.error << "\n";
            failed = true;
        }
    }
    const int code = Finish(report, options, failed);
    // Finish runs for a stopped run as well, so its finished matches are not lost. The interrupted
    // code then wins over any failure.
    return stopped ? INTERRUPTED_EXIT : code;
}

int SimCommand::Merge(const Options& options) {
    SimReport joined;
    for (size_t i = 0; i < options.mergeFiles.size(); ++i) {
        const std::string& path = options.mergeFiles[i];
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            err_ << "sim: " << path << ": cannot be read\n";
            return 2;
        }
        // The false turns exceptions off: text that is not JSON comes back as a discarded value,
        // tested below.
        const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
        SimReport part;
        std::string error;
        if (json.is_discarded()) error = "not JSON";
        // Each step runs only while error is still empty, and error alone decides the outcome, so
        // the returned bools are dropped.
        if (error.empty()) (void)SimReport::FromJson(json, part, error);
        if (error.empty() && i > 0) (void)joined.Join(part, error);
        if (!error.empty()) {
            err_ << "sim: " << path << ": " << error << "\n";
            return 2;
        }
        // The first file is the base that the later ones are joined to, and its settings become
        // those of the whole. Its shard label goes, since the joined report is no longer one
        // shard.
        if (i == 0) {
            joined = std::move(part);
            joined.shard.reset();
            joined.SortMatches();
        }
    }
    bool failed = false;
    for (const Stackfall::SimLevelResult& level : joined.levels) {
        if (!level.error.empty()) {
            err_ << "sim: level " << level.levelNumber << ": " << level.error << "\n";
            failed = true;
        } else if (!joined.interrupted && static_cast<int>(level.matches.size()) != joined.matchesPerLevel) {
            // Shards 1 to 3 of 4 with 20 matches of a single level bring only 15, which counts as
            // a failure. An interrupted report is expected to be short and is let through.
            err_ << "sim: level " << level.levelNumber << ": " << level.matches.size() << " of "
                 << joined.matchesPerLevel << " matches in the files given\n";
            failed = true;
        }
    }
    return Finish(joined, options, failed);
}

// failed brings in the caller's verdict and can only change to true. The table comes first and a
// JSON file that cannot be written does not keep the plot from being tried, so one bad path costs
// its own file and the exit code, nothing more.
int SimCommand::Finish(const SimReport& report, const Options& options, bool failed) {
    report.PrintTable(out_);
    std::string error;
    if (options.jsonPath && !Stackfall::SimFiles::Write(*options.jsonPath, report.Dump(), error)) {
        err_ << "sim: " << *options.jsonPath << ": " << error << "\n";
        failed = true;
    }
    if (options.plotPath && !Stackfall::SimPlot::Write(report, *options.plotPath, error)) {
        err_ << "sim: " << *options.plotPath << ": " << error << "\n";
        failed = true;
    }
    return failed ? 1 : 0;
}
