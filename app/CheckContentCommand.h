#pragma once

#include <filesystem>
#include <ostream>

// `stackfall check-content`: the content folder checked as the game would load it, every level built
// headless. One line per problem, "file: field: what"; a clean run prints each bridge's step counts.
class CheckContentCommand {
public:
    CheckContentCommand(std::ostream& out, std::ostream& err);

    // The process exit code: 0 when the content is sound, 1 when a problem was found.
    int Run(const std::filesystem::path& contentFolder);

private:
    std::ostream& out_;
    std::ostream& err_;
};
