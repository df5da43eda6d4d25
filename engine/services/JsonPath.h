#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Where a value sits inside a JSON document ("maps[0].levels[2].levelDef"), for error messages.
class JsonPath {
public:
    static std::string Member(const std::string& path, std::string_view name);
    static std::string Element(const std::string& path, size_t index);
    // Sets `error` to "path: message" (or just the message at the top) and returns false.
    static bool Fail(std::string& error, const std::string& path, std::string_view message);
};

}  // namespace engine
