#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

#include "content/match/HeadlessLevelHost.h"
#include "engine/platform/FrameScript.h"

namespace Stackfall {
class GameDatabase;
}  // namespace Stackfall

namespace engine {
class Platform;
class Runtime;
}  // namespace engine

// `stackfall match LEVEL`: one level raced from start to podium by route-steered racers, on fixed frames
// (so a seed gives the same race every time), shown in a window or run headless; the result is printed as
// one JSON object. Levels and racer templates must be registered (LevelScene, RacerContent).
class MatchCommand {
public:
    static constexpr float DEFAULT_MAX_SECONDS = 900.0f;
    static constexpr uint32_t DEFAULT_SEED = 1;

    struct Options {
        int levelNumber = 1;  // as the map shows it, from 1
        uint32_t seed = DEFAULT_SEED;
        Stackfall::HeadlessLevelHost::RespawnChoice respawnChoice = Stackfall::HeadlessLevelHost::RespawnChoice::Accept;
        float maxSeconds = DEFAULT_MAX_SECONDS;  // of match time
        // Game seconds the window keeps showing after the end, for the podium ceremony; none headless.
        float ceremonySeconds = 0.0f;
        // Screenshots (and clicks) at given frames, in the window.
        engine::FrameScript script;
    };

    MatchCommand(std::ostream& out, std::ostream& err);

    // Loads the content and checks LEVEL, before any window opens for a match that cannot run: 0 when it
    // can, else the exit code of Run. Run validates by itself when this was not called.
    int Validate(const Options& options, const std::filesystem::path& contentFolder);

    // The process exit code: 0 when the match ended, 1 when it did not within maxSeconds (or the content
    // failed), 2 when LEVEL names no level.
    int Run(const Options& options, const std::filesystem::path& contentFolder, engine::Runtime& runtime,
            engine::Platform& platform);

    // Frames of fixed length, whatever the platform's clock says.
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

private:
    std::ostream& out_;
    std::ostream& err_;
    std::shared_ptr<Stackfall::GameDatabase> database_;  // set by a successful Validate
    std::filesystem::path validatedFolder_;
    int validatedLevel_ = 0;
};
