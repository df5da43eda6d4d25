#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asked for. Parse errors name the offending argument.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::string> dataDir;
    std::vector<std::string> command;  // empty to play; {"profile", "show"} or {"profile", "reset"}
    std::string error;                 // empty when the arguments were understood

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
