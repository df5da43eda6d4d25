/*
 * Runs one match on frames of fixed length and prints its result as JSON. Validate loads the
 * database and remembers which folder and level it approved; Run uses that database when both
 * still fit and validates first when they do not. Run then seeds the random numbers, attaches the
 * platform, loads the level and loops until the match is over, a time limit is reached or
 * something stops it. Once attached, the platform is detached before each return.
 */
#include "MatchCommand.h"

#include <string>
#include <vector>

#include "MatchReport.h"
#include "content/match/HeadlessMatch.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SignalWatcher.h"
#include "game/data/GameDatabase.h"
#include "game/level/Level.h"

namespace {

// Real seconds a match may take beyond its game seconds: the pauses of respawn offers, at one second each.
constexpr float PAUSE_ALLOWANCE = 120.0f;

}  // namespace

MatchCommand::MatchCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

int MatchCommand::Validate(const Options& options, const std::filesystem::path& contentFolder) {
    // Dropped first, so a failed call leaves nothing approved. Otherwise Run could find the older
    // folder and level fitting and skip the validation.
    database_.reset();
    std::vector<std::string> problems;
    std::shared_ptr<Stackfall::GameDatabase> database = Stackfall::HeadlessMatch::LoadDatabase(contentFolder, problems);
    if (!database) {
        for (const std::string& problem : problems) err_ << problem << "\n";
        err_ << "match: the content in " << contentFolder.string() << " does not load\n";
        return 1;
    }
    if (options.levelNumber < 1 || options.levelNumber > database->levelCount()) {
        err_ << "match: LEVEL: there is no level " << options.levelNumber << "; the maps hold levels 1 to "
             << database->levelCount() << "\n";
        return 2;
    }
    database_ = std::move(database);
    validatedFolder_ = contentFolder;
    validatedLevel_ = options.levelNumber;
    return 0;
}

int MatchCommand::Run(const Options& options, const std::filesystem::path& contentFolder, engine::Runtime& runtime,
                      engine::Platform& platform) {
    const bool validated = database_ && validatedFolder_ == contentFolder && validatedLevel_ == options.levelNumber;
    if (!validated) {
        if (const int code = Validate(options, contentFolder); code != 0) return code;
    }
    std::shared_ptr<Stackfall::GameDatabase> database = database_;
    engine::Random::InitState(options.seed);
    engine::SignalWatcher signals;
    platform.Attach(runtime);
    Stackfall::HeadlessMatch::Settings settings;
    settings.database = database;
    // The map counts from 1 and the index from 0: level 12 is index 11.
    settings.levelIndex = options.levelNumber - 1;
    settings.respawnChoice = options.respawnChoice;
    std::string error;
    engine::Ref<Stackfall::HeadlessLevelHost> host = Stackfall::HeadlessMatch::Load(settings, error);
    if (!host) {
        platform.Detach();
        err_ << "match: " << error << "\n";
        return 1;
    }
    float afterEnd = 0.0f;
    bool captured = true;
    for (long frame = 1;; ++frame) {
        options.script.BeforeFrame(frame, platform);
        // A closed window or a signal only ends the loop: the report is still printed as the match
        // stands, and the exit code is 1 unless the match had already ended.
        if (!platform.PumpEvents() || engine::SignalWatcher::received() != 0) break;
        (void)platform.FrameDelta();  // the platform's clock is read and left: frames are of fixed length
        runtime.Frame(FRAME_SECONDS);
        if (!options.script.AfterFrame(frame, platform)) captured = false;
        platform.Present();
        platform.WaitForNextFrame();
        // Looked up again after each frame, because the frame may have taken the level away.
        const Stackfall::Level* level = host ? host->level() : nullptr;
        if (!level) break;
        if (host->matchEnded()) {
            // With ceremonySeconds at 0 the first frame that sees the end already reaches the
            // limit.
            afterEnd += FRAME_SECONDS;
            if (afterEnd >= options.ceremonySeconds) break;
        } else if (level->matchTime >= options.maxSeconds ||
                   engine::Time::unscaledTime() >= options.maxSeconds + PAUSE_ALLOWANCE) {
            // The second limit ends the loop even when matchTime stands still: with 900 seconds
            // allowed, it stops at 1020 of unscaled time.
            break;
        }
    }
    const Stackfall::Level* level = host ? host->level() : nullptr;
    if (!level) {
        platform.Detach();
        err_ << "match: the level went away before the match ended\n";
        return 1;
    }
    out_ << MatchReport::Build(options.levelNumber, *level, *host).dump(2) << "\n";
    const bool ended = host->matchEnded();
    platform.Detach();
    if (!ended) {
        err_ << "match: level " << options.levelNumber << " did not end within " << options.maxSeconds
             << " game seconds\n";
    }
    // A failed AfterFrame makes the exit code 1 even when the match ended and its JSON was
    // printed.
    return ended && captured ? 0 : 1;
}
