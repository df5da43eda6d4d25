#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/match/SimHumanMode.h"

namespace Stackfall {
class GameDatabase;
class SimReport;
}  // namespace Stackfall

// `stackfall sim`: headless matches on the real levels, racers and commanders, on fixed frames, played in
// worker processes, summed up as one balance row per level, and written as JSON and a plot when asked.
// `--shard I/N` plays one of N interleaved slices of the match list; `--merge` joins such slices into what
// one run gives. Levels and racer templates must be registered (LevelScene, RacerContent).
class SimCommand {
public:
    static constexpr int DEFAULT_MATCHES = 20;
    static constexpr uint32_t DEFAULT_SEED = 1;
    // The exit code of a run cut short by Ctrl-C, as shells report a death by SIGINT.
    static constexpr int INTERRUPTED_EXIT = 130;

    struct Options {
        std::vector<std::string> levels{"all"};  // numbers as the map shows them, scene names, or "all"
        int matches = DEFAULT_MATCHES;
        uint32_t seed = DEFAULT_SEED;
        std::optional<float> timeCap;  // match seconds
        std::optional<std::string> jsonPath;
        std::optional<std::string> plotPath;
        Stackfall::SimHumanMode human = Stackfall::SimHumanMode::Ai;
        int jobs = 0;  // 0: one per core
        int shardIndex = 1;  // from 1
        int shardCount = 1;
        std::vector<std::string> mergeFiles;  // non-empty: join these instead of playing
        bool progress = true;  // on standard error, when it is a terminal
    };

    // The arguments after "sim". False with a message naming the argument.
    [[nodiscard]] static bool Parse(const std::vector<std::string>& args, Options& out, std::string& error);
    static std::string Usage();

    SimCommand(std::ostream& out, std::ostream& err);

    // 0 when every level ran and every file was written; 1 when a level failed to load, a file could not be
    // written or a merge was missing matches; 2 for bad arguments; INTERRUPTED_EXIT after Ctrl-C.
    int Run(const Options& options, const std::filesystem::path& contentFolder);

private:
    int Play(const Options& options, const std::filesystem::path& contentFolder);
    int Merge(const Options& options);
    // The levels asked for, as global indices; false after saying which argument named none.
    bool ResolveLevels(const Options& options, const Stackfall::GameDatabase& database, std::vector<int>& out);
    // Prints the table and writes the files asked for; the exit code from `failed` and what was written.
    int Finish(const Stackfall::SimReport& report, const Options& options, bool failed);

    std::ostream& out_;
    std::ostream& err_;
};
