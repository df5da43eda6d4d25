#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "ProfileCommand.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"

namespace {

constexpr float HEADLESS_FRAME = 1.0f / 60.0f;
constexpr long PLAY_PREVIEW_FRAMES = 180;  // three seconds at 60 frames a second

int RunHeadless(long frames, bool paced) {
    engine::Runtime runtime;
    for (long i = 0; i < frames && !engine::Application::isQuitRequested(); ++i) {
        runtime.Frame(HEADLESS_FRAME);
        if (paced) std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    engine::Application::SendQuit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
    return RunHeadless(cl.frames.value_or(PLAY_PREVIEW_FRAMES), !cl.frames.has_value());
}
