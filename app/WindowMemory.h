#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/WindowPlacement.h"

// The window's size, place and fullscreen switch kept between runs in "window.json" in the data folder.
// A file that is missing means the default window; one that cannot be read, or holds a value out of range,
// gives one warning naming the file and the field and the default window, and is replaced at the next save.
// Saving replaces the file in one rename, so a run killed while saving leaves the old memory whole.
class WindowMemory {
public:
    static constexpr const char* FILE_NAME = "window.json";
    static constexpr int MIN_SIDE = 64;
    static constexpr int MAX_SIDE = 16384;
    static constexpr int MAX_COORDINATE = 100000;

    explicit WindowMemory(std::filesystem::path dataFolder);

    std::optional<engine::WindowPlacement> Load() const;
    // False with one warning naming the file and the system's reason.
    [[nodiscard]] bool Save(const engine::WindowPlacement& placement) const;
    // The placement as the file holds it, and back; Parse leaves error empty on success.
    static std::string Serialise(const engine::WindowPlacement& placement);
    static std::optional<engine::WindowPlacement> Parse(const std::string& text, std::string& error);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};
