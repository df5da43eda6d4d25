#pragma once

#include <ostream>
#include <string>

// `stackfall profile show|reset`: the saved profile for people, outside the game.
class ProfileCommand {
public:
    ProfileCommand(std::ostream& out, std::ostream& err);

    // "show" or "reset" on the profile in the data folder; the process exit code.
    int Run(const std::string& action);
    // Prints the profile as indented JSON; 1 with a one-line error when it is missing or unreadable.
    int Show(const std::string& path);
    // Writes a fresh profile in place of the old one, which stays as "<file>.reset-<n>"; 1 when that fails,
    // with the old profile still in place.
    int Reset(const std::string& path);

private:
    std::ostream& out_;
    std::ostream& err_;
};
