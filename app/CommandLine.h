#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdvertTypes.h"

// What the command line asked for. Parse errors name the offending argument.
struct CommandLine {
    struct Screenshot {
        long frame;
        std::string path;
    };
    struct Click {
        float x;  // window pixels from the top left
        float y;
        long frame;
    };

    bool help = false;
    bool version = false;
    bool headless = false;
    bool stats = false;
    std::optional<long> frames;
    std::optional<engine::AdvertOutcome> ads;  // how every simulated advert ends
    std::optional<std::string> dataDir;
    std::vector<std::string> command;  // empty to play; {"profile", "show"} or {"profile", "reset"}
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<std::string> scene;
    std::vector<Screenshot> screenshots;
    std::vector<Click> clicks;
    std::optional<long> closeFrame;
    std::string error;  // empty when the arguments were understood

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
