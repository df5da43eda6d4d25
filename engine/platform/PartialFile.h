#pragma once

#include <string>

namespace engine {

// A file written beside its target ("<target>.partial") and renamed over it once complete, so a failed
// write never leaves half a file and an old file stays whole until the new one is.
class PartialFile {
public:
    explicit PartialFile(std::string target);

    // Where the new bytes go before they take the target's place.
    const std::string& path() const { return partial_; }

    // False, with the reason in `error`, when the target's folder does not exist.
    [[nodiscard]] bool FolderExists(std::string& error) const;

    // Renames the partial file over the target; on failure removes it and gives the reason in `error`.
    [[nodiscard]] bool PutInPlace(std::string& error);

    // Removes the partial file after a failed write.
    void Discard();

private:
    std::string target_;
    std::string partial_;
};

}  // namespace engine
