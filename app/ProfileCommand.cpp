#include "ProfileCommand.h"

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/JsonRecord.h"
#include "game/data/FileReplacer.h"
#include "game/data/User.h"

namespace {

// The command reports in its own words; the engine's log would repeat them on stderr.
class ConsoleLogSilenced {
public:
    ConsoleLogSilenced() : wasEnabled_(engine::Log::consoleEnabled()) {
        engine::Log::SetConsoleEnabled(false);
    }
    ~ConsoleLogSilenced() { engine::Log::SetConsoleEnabled(wasEnabled_); }

private:
    bool wasEnabled_;
};

bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace

ProfileCommand::ProfileCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

int ProfileCommand::Run(const std::string& action) {
    const ConsoleLogSilenced silenced;
    const std::string path = Stackfall::User::defaultFilePath();
    if (action == "show") return Show(path);
    if (action == "reset") return Reset(path);
    err_ << "stackfall: unknown profile command: " << action << "\n";
    return 2;
}

int ProfileCommand::Show(const std::string& path) {
    if (!Exists(path)) {
        err_ << "stackfall: no profile at " << path << "\n";
        return 1;
    }
    std::string error;
    const std::optional<Stackfall::User> user = Stackfall::User::TryLoad(path, error);
    if (!user) {
        err_ << "stackfall: cannot read the profile at " << path << ": " << error
             << " (the file is damaged or was saved with another pass phrase)\n";
        return 1;
    }
    out_ << engine::JsonRecord::ToJson(*user, 4) << "\n";
    return 0;
}

int ProfileCommand::Reset(const std::string& path) {
    Stackfall::User::RemoveStrayTemporaries(path);
    // The old profile gets its second name before the fresh one replaces it in one rename, so the file is
    // never missing, whenever the command is stopped.
    Stackfall::FileReplacer file(path);
    file.KeepOldAs("reset");
    if (!Stackfall::User().SaveSettings(file)) {
        err_ << "stackfall: cannot write a fresh profile to " << path << ": " << file.error()
             << "; nothing was changed\n";
        return 1;
    }
    if (!file.keptAs().empty()) out_ << "kept the old profile as " << file.keptAs() << "\n";
    out_ << "wrote a fresh profile to " << path << "\n";
    return 0;
}
