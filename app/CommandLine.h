#pragma once

#include <cstdint>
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
    struct Key {
        std::string name;
        long frame;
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
    // The human runs the route by itself, so a match can be won with nobody at the stick.
    bool autopilot = false;
    std::optional<long> frames;
    std::optional<engine::AdvertOutcome> ads;  // how every simulated advert ends
    std::optional<std::string> dataDir;
    // Empty to play; {"profile", "show"}, {"profile", "reset"}, {"check-content"} or {"match", LEVEL}.
    std::vector<std::string> command;
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<std::string> scene;
    std::vector<Screenshot> screenshots;
    std::vector<Click> clicks;
    std::vector<Key> keys;
    // --window was given: its size is for this run only, and the remembered one stays.
    bool windowGiven = false;
    std::optional<long> closeFrame;
    // The match command's settings.
    std::optional<uint32_t> seed;
    std::optional<bool> acceptRespawn;
    std::optional<float> maxSeconds;
    std::string error;  // empty when the arguments were understood

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
