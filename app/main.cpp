#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CheckContentCommand.h"
#include "CommandLine.h"
#include "MatchCommand.h"
#include "ProfileCommand.h"
#include "SimCommand.h"
#include "WindowMemory.h"
#include "content/racers/RacerContent.h"
#include "content/scenes/ApplicationScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/PreviewDemoScene.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/services/AdvertService.h"
#include "game/app/GameApp.h"
#include "game/app/GameplayMode.h"
#include "game/racers/RouteCommander.h"
#ifdef STACKFALL_HAS_WINDOW
#include "engine/platform/sdl/SdlPlatform.h"
#endif

namespace {

constexpr long PLAY_PREVIEW_FRAMES = 180;  // three seconds at 60 frames a second
constexpr float MATCH_CEREMONY_SECONDS = 6.0f;  // the jump onto the podium and the camera's move, and a look

// With --autopilot the human runs the computer racers' route by itself and stays the human, so a match
// played from the map can be won with nobody at the stick.
void SteerTheHumanByAutopilot() {
    Stackfall::GameApp* app = Stackfall::GameApp::main();
    if (!app || !app->gameplayMode) return;
    app->gameplayMode->commanderFactory = Stackfall::RouteCommander::AutopilotCommander;
}

void RegisterScenes() {
    Stackfall::DemoScene::Register();
    Stackfall::PreviewDemoScene::Register();
    Stackfall::ApplicationScene::Register();
    Stackfall::LevelScene::Register(Stackfall::ApplicationScene::DefaultContentFolder());
    Stackfall::RacerContent::Register();  // after the layouts: its "RacerDemo" builds on theirs
}

std::string KnownScenes() {
    std::string names;
    for (const std::string& name : engine::SceneManager::RegisteredScenes()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

std::unique_ptr<engine::Platform> MakePlatform(const CommandLine& cl, std::string& error) {
    if (cl.headless) {
        return std::make_unique<engine::HeadlessPlatform>(cl.windowWidth, cl.windowHeight,
                                                          !cl.frames.has_value());
    }
#ifdef STACKFALL_HAS_WINDOW
    engine::SdlPlatformOptions options;
    options.placement.width = cl.windowWidth;
    options.placement.height = cl.windowHeight;
    // --window is for this run only; otherwise the window opens as it was left.
    if (!cl.windowGiven) {
        if (auto remembered = WindowMemory(engine::Application::persistentDataPath()).Load()) {
            options.placement = *remembered;
        }
    }
    options.contentRoot = Stackfall::ApplicationScene::DefaultContentFolder().string();
    return engine::SdlPlatform::Create(options, error);
#else
    error = "this build has no window";
    return nullptr;
#endif
}

// The window is remembered as it is left, unless this run's size came from --window.
void RememberWindow(const CommandLine& cl, const engine::Platform& platform) {
#ifdef STACKFALL_HAS_WINDOW
    const auto* window = dynamic_cast<const engine::SdlPlatform*>(&platform);
    if (!window || cl.windowGiven) return;
    // A window that could not be remembered costs the next run its size only; the warning says why.
    (void)WindowMemory(engine::Application::persistentDataPath()).Save(window->placement());
#endif
}

void PrintStats(const engine::FrameLoop& loop, const engine::Platform& platform) {
    std::fputs(loop.stats().Report().c_str(), stdout);
#ifdef STACKFALL_HAS_WINDOW
    if (const auto* window = dynamic_cast<const engine::SdlPlatform*>(&platform)) {
        std::fputs(window->RenderReport().c_str(), stdout);
    }
#endif
}

// The game's root ends the run at once when the content did not load; that run failed. So did a level
// scene whose layout had faults, even though it built what it could.
bool ContentFailed(const std::string& scene) {
    const Stackfall::GameApp* app = Stackfall::GameApp::main();
    if (!Stackfall::LevelScene::buildErrors().empty()) return true;
    return scene == Stackfall::ApplicationScene::NAME && app && !app->data;
}

// The profile could not be written when the game quit, so what the player did in this run is lost.
bool ExitSaveFailed() {
    const Stackfall::GameApp* app = Stackfall::GameApp::main();
    return app && app->exitSaveFailed();
}

MatchCommand::Options MatchOptions(const CommandLine& cl) {
    MatchCommand::Options options;
    options.levelNumber = std::stoi(cl.command[1]);
    options.seed = cl.seed.value_or(MatchCommand::DEFAULT_SEED);
    if (cl.acceptRespawn && !*cl.acceptRespawn)
        options.respawnChoice = Stackfall::HeadlessLevelHost::RespawnChoice::Decline;
    options.maxSeconds = cl.maxSeconds.value_or(MatchCommand::DEFAULT_MAX_SECONDS);
    // The window stays on the podium ceremony for a while; headless, the result is all there is.
    if (!cl.headless) options.ceremonySeconds = MATCH_CEREMONY_SECONDS;
    for (const CommandLine::Screenshot& shot : cl.screenshots) options.script.AddScreenshot(shot.frame, shot.path);
    return options;
}

int RunMatch(const CommandLine& cl) {
    Stackfall::LevelScene::Register(Stackfall::ApplicationScene::DefaultContentFolder());
    Stackfall::RacerContent::Register();
    engine::Runtime runtime;
    const MatchCommand::Options options = MatchOptions(cl);
    const std::filesystem::path content = Stackfall::ApplicationScene::DefaultContentFolder();
    MatchCommand command(std::cout, std::cerr);
    // A bad level is told before a window opens for a match that cannot run.
    if (const int code = command.Validate(options, content); code != 0) return code;
    std::string error;
    CommandLine unpaced = cl;
    unpaced.frames = 0;  // a headless match runs as fast as it can
    std::unique_ptr<engine::Platform> platform = MakePlatform(unpaced, error);
    if (!platform) {
        std::fprintf(stderr, "stackfall: %s; run with --headless to race without a window\n", error.c_str());
        return 1;
    }
    return command.Run(options, content, runtime, *platform);
}

int RunSim(const std::vector<std::string>& args) {
    SimCommand::Options options;
    std::string error;
    if (!SimCommand::Parse(args, options, error)) {
        std::fprintf(stderr, "stackfall: sim: %s (try --help)\n", error.c_str());
        return 2;
    }
    Stackfall::LevelScene::Register(Stackfall::ApplicationScene::DefaultContentFolder());
    Stackfall::RacerContent::Register();
    return SimCommand(std::cout, std::cerr).Run(options, Stackfall::ApplicationScene::DefaultContentFolder());
}

}  // namespace

int main(int argc, char** argv) {
    // The simulator reads its own options.
    if (argc > 1 && std::string(argv[1]) == "sim") return RunSim(std::vector<std::string>(argv + 2, argv + argc));
    CommandLine cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.error.empty()) {
        std::fprintf(stderr, "stackfall: %s (try --help)\n", cl.error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("stackfall %s\n", engine::Application::version().c_str());
        return 0;
    }
    if (cl.dataDir) engine::Application::SetPersistentDataPath(*cl.dataDir);
    if (!cl.command.empty() && cl.command[0] == "profile") {
        return ProfileCommand(std::cout, std::cerr).Run(cl.command[1]);
    }
    if (!cl.command.empty() && cl.command[0] == "check-content") {
        Stackfall::RacerContent::Register();
        return CheckContentCommand(std::cout, std::cerr).Run(Stackfall::ApplicationScene::DefaultContentFolder());
    }
    if (!cl.command.empty() && cl.command[0] == "match") return RunMatch(cl);
    if (cl.ads) {
        engine::AdvertSimulation simulation = engine::AdvertService::defaultSimulation();
        simulation.outcome = *cl.ads;
        engine::AdvertService::SetDefaultSimulation(simulation);
    }
    RegisterScenes();
    const std::string scene = cl.scene.value_or(Stackfall::ApplicationScene::NAME);
    if (!engine::SceneManager::HasScene(scene)) {
        std::fprintf(stderr, "stackfall: no scene is called %s (there are: %s)\n", scene.c_str(),
                     KnownScenes().c_str());
        return 2;
    }

    engine::Runtime runtime;
    std::string error;
    std::unique_ptr<engine::Platform> platform = MakePlatform(cl, error);
    if (!platform) {
        std::fprintf(stderr, "stackfall: %s; run with --headless to play without a window\n", error.c_str());
        return 1;
    }
    engine::FrameLoop loop(runtime, *platform);
    loop.maxFrames = cl.frames.value_or(cl.headless ? PLAY_PREVIEW_FRAMES : -1);
    for (const CommandLine::Screenshot& shot : cl.screenshots)
        loop.script.AddScreenshot(shot.frame, shot.path);
    for (const CommandLine::Click& click : cl.clicks) loop.script.AddClick(click.frame, {click.x, click.y});
    for (const CommandLine::Key& key : cl.keys) loop.script.AddKey(key.frame, key.name);
    if (cl.closeFrame) loop.script.AddClose(*cl.closeFrame);
    const engine::FrameLoop::Ending ending = loop.Run([&scene, &cl] {
        engine::SceneManager::LoadScene(scene);
        if (cl.autopilot) SteerTheHumanByAutopilot();
    });
    if (cl.stats) PrintStats(loop, *platform);
    RememberWindow(cl, *platform);
    const bool failed = ending == engine::FrameLoop::Ending::Failed;
    return !failed && loop.scriptSucceeded() && !ContentFailed(scene) && !ExitSaveFailed() ? 0 : 1;
}
