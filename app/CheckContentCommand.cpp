/*
 * Turns the result of a content check into text and an exit code. A failed check lists its
 * problems on the output stream and their count on the error stream; a passed one prints the
 * bridge summary.
 */
#include "CheckContentCommand.h"

#include <string>
#include <vector>

#include "content/level/ContentCheck.h"
#include "engine/core/Log.h"

CheckContentCommand::CheckContentCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

int CheckContentCommand::Run(const std::filesystem::path& contentFolder) {
    std::vector<std::string> problems;
    std::vector<std::string> summary;
    // The levels log what they skip; the lines below say it once each, so the log stays quiet.
    const bool console = engine::Log::consoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    const bool sound = Stackfall::ContentCheck(contentFolder).Run(problems, summary);
    // Puts back the value read above rather than true, so a caller that had silenced the console
    // already keeps it silent.
    engine::Log::SetConsoleEnabled(console);
    if (!sound) {
        for (const std::string& problem : problems) out_ << problem << "\n";
        err_ << "check-content: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
             << contentFolder.string() << "\n";
        return 1;
    }
    out_ << "Bridges, authored -> readjusted step counts:\n";
    for (const std::string& line : summary) out_ << "  " << line << "\n";
    out_ << "check-content: " << contentFolder.string() << " is sound (" << summary.size() << " levels)\n";
    return 0;
}
