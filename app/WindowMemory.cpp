/*
 * Turns a window placement into a small JSON record and back, and moves that text to and from
 * disk. Load reads the whole file and hands it to Parse, which checks the fields in turn and gives
 * up at the first bad one, so a placement is taken whole or not at all. Save writes what Serialise
 * makes of the placement.
 */
#include "WindowMemory.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "game/data/FileReplacer.h"

namespace {

using Json = nlohmann::json;

// Reads an integer field in [low, high]; false with "field: what" in error.
bool ReadInt(const Json& record, const char* field, int low, int high, int& out, std::string& error) {
    const auto it = record.find(field);
    if (it == record.end()) {
        error = std::string(field) + ": is missing";
        return false;
    }
    // The type is tested before the value is read, so 640.0 or "640" is refused. Comparing as long
    // long keeps 5000000000 from being narrowed to int before the range check.
    if (!it->is_number_integer() || it->get<long long>() < low || it->get<long long>() > high) {
        error = std::string(field) + ": must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadPosition(const Json& record, engine::WindowPlacement& placement, std::string& error) {
    const bool hasX = record.contains("x"), hasY = record.contains("y");
    // One coordinate alone is an error: a record with only x fails below with "y: is missing".
    if (!hasX && !hasY) return true;  // the desktop placed the window itself
    const int limit = WindowMemory::MAX_COORDINATE;
    if (!ReadInt(record, "x", -limit, limit, placement.x, error)) return false;
    if (!ReadInt(record, "y", -limit, limit, placement.y, error)) return false;
    placement.positioned = true;
    return true;
}

}  // namespace

// path_ is built from folder_, not from the moved-from parameter, so folder_ must stay declared
// first in the class.
WindowMemory::WindowMemory(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder)), path_(folder_ / FILE_NAME) {}

std::optional<engine::WindowPlacement> WindowMemory::Load() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;  // never saved: nothing to say
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<engine::WindowPlacement> placement = Parse(text.str(), error);
    if (!placement) engine::Log::Warning("{0}: {1}; the window opens at its default size\n", path_.string(), error);
    return placement;
}

bool WindowMemory::Save(const engine::WindowPlacement& placement) const {
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);  // a failure shows in the replace below
    Stackfall::FileReplacer replacer(path_.string());
    if (replacer.Replace(Serialise(placement))) return true;
    engine::Log::Warning("{0}: the window's size is not remembered ({1})\n", path_.string(), replacer.error());
    return false;
}

std::string WindowMemory::Serialise(const engine::WindowPlacement& placement) {
    Json record = {{"width", placement.width}, {"height", placement.height}, {"fullscreen", placement.fullscreen}};
    // Leaving both keys out is how an unpositioned window is stored; ReadPosition then leaves
    // positioned unset.
    if (placement.positioned) {
        record["x"] = placement.x;
        record["y"] = placement.y;
    }
    return record.dump(2) + "\n";
}

std::optional<engine::WindowPlacement> WindowMemory::Parse(const std::string& text, std::string& error) {
    error.clear();
    // With exceptions turned off, broken or empty text comes back as a discarded value, tested
    // next.
    const Json record = Json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    engine::WindowPlacement placement;
    if (!ReadInt(record, "width", MIN_SIDE, MAX_SIDE, placement.width, error)) return std::nullopt;
    if (!ReadInt(record, "height", MIN_SIDE, MAX_SIDE, placement.height, error)) return std::nullopt;
    if (!ReadPosition(record, placement, error)) return std::nullopt;
    // Unlike the sides, this field may be absent, which keeps the placement's default; a null or a
    // number is refused.
    if (const auto it = record.find("fullscreen"); it != record.end()) {
        if (!it->is_boolean()) {
            error = "fullscreen: must be true or false";
            return std::nullopt;
        }
        placement.fullscreen = it->get<bool>();
    }
    return placement;
}
