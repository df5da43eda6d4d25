/*
 * Derives the partial file's name from the target's, so both share a folder and the final step is
 * a plain rename.
 */
#include "engine/platform/PartialFile.h"

#include <filesystem>

namespace engine {

// partial_ is built from target_, not from the moved parameter, so target_ must stay declared
// first.
PartialFile::PartialFile(std::string target) : target_(std::move(target)), partial_(target_ + ".partial") {}

bool PartialFile::FolderExists(std::string& error) const {
    const std::filesystem::path file(target_);
    std::error_code ec;
    // A bare file name has no parent path and passes unchecked.
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
        error = "folder " + file.parent_path().string() + " does not exist";
        return false;
    }
    return true;
}

bool PartialFile::PutInPlace(std::string& error) {
    std::error_code ec;
    std::filesystem::rename(partial_, target_, ec);
    if (ec) {
        error = ec.message();
        Discard();
        return false;
    }
    return true;
}

void PartialFile::Discard() {
    std::error_code ignored;
    std::filesystem::remove(partial_, ignored);
}

}  // namespace engine
