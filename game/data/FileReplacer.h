#pragma once

#include <string>
#include <vector>

namespace Stackfall {

// Replaces one file so that, at every instant, its path holds either the whole old file or the whole new
// one: the new bytes go to a temporary file beside it ("<file>.tmp-XXXXXX", mode 0600), are flushed, and
// one rename puts them in place. Optionally the old file is kept under another name first, by a hard link
// (a copy where the file system has none), so it is never missing from both places. A process killed
// half-way leaves at most a temporary file, which RemoveStrayTemporaries clears at the next start.
class FileReplacer {
public:
    static constexpr const char* TEMPORARY_INFIX = ".tmp-";

    explicit FileReplacer(std::string target);

    // Before the new file takes the old one's place, the old one is kept as "<file>.<tag>-<n>" with the
    // first free n. A target that does not exist yet is simply written.
    void KeepOldAs(std::string tag) { keepTag_ = std::move(tag); }

    // False with the target as it was and the reason in error(): "<what failed>: <the system's message>".
    [[nodiscard]] bool Replace(const std::string& bytes);

    // For callers that fail before there is anything to write: records the reason; false.
    bool Fail(std::string reason);

    const std::string& target() const { return target_; }
    const std::string& error() const { return error_; }
    // Where the old file was kept; empty when nothing was kept.
    const std::string& keptAs() const { return keptAs_; }

    // Removes the temporaries that replacing `target` leaves when interrupted, and nothing else: regular
    // files in its folder named "<file name>.tmp-" and six letters or digits. The paths removed.
    static std::vector<std::string> RemoveStrayTemporaries(const std::string& target);

    // Tests: called after the temporary file is flushed and closed, just before it replaces the old file.
    static void SetBeforeRenameHook(void (*hook)());
    // Tests: behave as on a file system that refuses hard links.
    static void SetHardLinksRefused(bool refused);

private:
    bool Fail(const std::string& what, int errorNumber);
    bool KeepOld();
    bool LinkOrCopyAside(const std::string& kept, int& errorNumber);

    std::string target_;
    std::string keepTag_;
    std::string error_;
    std::string keptAs_;
};

}  // namespace Stackfall
