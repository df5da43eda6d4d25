/*
 * Replaces a file by writing a complete sibling and renaming it over the target. Replace first
 * creates and flushes the temporary, then, if a keep tag is set, gives the old file a second name
 * through KeepOld, and only then renames and syncs the folder. A failure up to the rename deletes
 * the temporary and leaves the target alone. The helpers hand errno values up, and Fail turns them
 * into the stored message. A separate static sweep deletes temporaries left by an interrupted run.
 */
#include "game/data/FileReplacer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Stackfall {
namespace {

namespace fs = std::filesystem;

constexpr const char* RANDOM_PART = "XXXXXX";  // what mkostemp replaces
constexpr size_t RANDOM_PART_LENGTH = 6;
constexpr int MAX_KEPT = 10000;

void (*beforeRenameHook)() = nullptr;
bool hardLinksRefused = false;

// link(2), or the refusal of a file system without hard links.
int Link(const std::string& from, const std::string& to) {
    if (hardLinksRefused) return EPERM;
    return link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

fs::path FolderOf(const std::string& file) {
    const fs::path folder = fs::path(file).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // A write that makes no progress is reported as an error, since retrying it could loop
        // forever.
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// A private, flushed file beside `target` holding `bytes`; 0 or the errno of the step that failed, with
// nothing left behind then.
int CreateTemporary(const std::string& target, const std::string& bytes, std::string& outPath) {
    // mkostemp overwrites the trailing X's in place, so outPath ends up as the real name. Staying
    // beside the target keeps the later rename within one folder.
    outPath = target + FileReplacer::TEMPORARY_INFIX + RANDOM_PART;
    const int fd = mkostemp(outPath.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    int error = fchmod(fd, S_IRUSR | S_IWUSR) != 0 ? errno : WriteAll(fd, bytes);
    // Flushed before the rename, so that after a crash the target's name does not point at data
    // that never reached the disk.
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) unlink(outPath.c_str());
    return error;
}

// Makes the rename itself durable; a failure here no longer endangers either file.
void SyncFolder(const std::string& file) {
    const int fd = open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// File systems without hard links refuse them with one of these.
bool LinksUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK || error == EXDEV;
}

bool IsAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    // For the prefix "save.dat.tmp-" (13 characters), "save.dat.tmp-a1B2c3" has the required 19; a
    // longer or shorter name is left alone.
    if (name.size() != prefix.size() + RANDOM_PART_LENGTH || !name.starts_with(prefix)) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (!IsAsciiAlphanumeric(name[i])) return false;
    }
    return true;
}

}  // namespace

FileReplacer::FileReplacer(std::string target) : target_(std::move(target)) {}

void FileReplacer::SetBeforeRenameHook(void (*hook)()) {
    beforeRenameHook = hook;
}

void FileReplacer::SetHardLinksRefused(bool refused) {
    hardLinksRefused = refused;
}

bool FileReplacer::Fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

bool FileReplacer::Fail(const std::string& what, int errorNumber) {
    return Fail(what + ": " + std::strerror(errorNumber));
}

bool FileReplacer::Replace(const std::string& bytes) {
    error_.clear();
    keptAs_.clear();
    std::string temporary;
    if (const int error = CreateTemporary(target_, bytes, temporary); error != 0)
        return Fail("cannot write a temporary file beside it", error);
    // The old file is kept only once the new one is complete, so a failed write creates no kept
    // file.
    if (!keepTag_.empty() && !KeepOld()) {
        unlink(temporary.c_str());
        return false;
    }
    if (beforeRenameHook) beforeRenameHook();
    if (std::rename(temporary.c_str(), target_.c_str()) != 0) {
        // Saved first, because unlink may change errno.
        const int error = errno;
        unlink(temporary.c_str());
        return Fail("cannot move the new file into place", error);
    }
    SyncFolder(target_);
    return true;
}

bool FileReplacer::KeepOld() {
    struct stat old {};
    // lstat does not follow links, so a symbolic link with a missing target still counts as an old
    // file.
    if (lstat(target_.c_str(), &old) != 0) {
        return errno == ENOENT ? true : Fail("cannot look at the old file", errno);
    }
    // Tries 1 to 9999: with the tag "old", a taken "save.dat.old-1" gives EEXIST and leads on to
    // "save.dat.old-2". Any other error stops the search.
    for (int n = 1; n < MAX_KEPT; ++n) {
        const std::string candidate = target_ + "." + keepTag_ + "-" + std::to_string(n);
        int error = 0;
        if (LinkOrCopyAside(candidate, error)) {
            keptAs_ = candidate;
            return true;
        }
        if (error != EEXIST) return Fail("cannot keep the old file as " + candidate, error);
    }
    return Fail("cannot keep the old file aside: no free name");
}

// Both ways take the kept name only if it is free, so an earlier kept file is never overwritten.
bool FileReplacer::LinkOrCopyAside(const std::string& kept, int& errorNumber) {
    // A hard link gives the old data a second name; the later rename replaces only the target's
    // name, so the kept one stays.
    if ((errorNumber = Link(target_, kept)) == 0) return true;
    if (!LinksUnsupported(errorNumber)) return false;
    std::ifstream in(target_, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        errorNumber = errno != 0 ? errno : EIO;
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        errorNumber = EIO;
        return false;
    }
    std::string copy;
    // The copy is completed under a temporary name first, so the kept name does not appear with
    // half its bytes.
    if ((errorNumber = CreateTemporary(target_, bytes, copy)) != 0) return false;
    // Without any hard link, a rename (which could overwrite) is taken only after the name was seen free.
    errorNumber = Link(copy, kept);
    if (errorNumber != 0 && LinksUnsupported(errorNumber)) {
        if (access(kept.c_str(), F_OK) == 0) {
            errorNumber = EEXIST;
        } else {
            errorNumber = std::rename(copy.c_str(), kept.c_str()) == 0 ? 0 : errno;
        }
    }
    // After a successful link this drops the extra name and leaves the kept file; after a
    // successful rename the name is already gone.
    unlink(copy.c_str());
    return errorNumber == 0;
}

std::vector<std::string> FileReplacer::RemoveStrayTemporaries(const std::string& target) {
    const std::string prefix = fs::path(target).filename().string() + TEMPORARY_INFIX;
    // Collected first and deleted afterwards, so the sweep does not change the folder under its
    // own iterator.
    std::vector<fs::path> strays;
    std::error_code error;
    for (fs::directory_iterator it(FolderOf(target), error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // symlink_status does not follow links, so a symbolic link with a matching name is not
        // regular and stays.
        if (IsTemporaryName(it->path().filename().string(), prefix) &&
            it->symlink_status(ignored).type() == fs::file_type::regular) {
            strays.push_back(it->path());
        }
    }
    std::vector<std::string> removed;
    for (const fs::path& stray : strays) {
        std::error_code ignored;
        if (fs::remove(stray, ignored)) removed.push_back(stray.string());
    }
    return removed;
}

}  // namespace Stackfall
