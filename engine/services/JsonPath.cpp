/*
 * Builds paths one step at a time as the readers descend: an empty path takes its first name
 * without a dot, so "maps", then 0, then "levels" gives "maps[0].levels".
 */
#include "engine/services/JsonPath.h"

namespace engine {

std::string JsonPath::Member(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string JsonPath::Element(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

bool JsonPath::Fail(std::string& error, const std::string& path, std::string_view message) {
    error = path.empty() ? std::string(message) : path + ": " + std::string(message);
    return false;
}

}  // namespace engine
