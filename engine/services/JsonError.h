#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A record could not be written as JSON (for example a string that is not valid UTF-8).
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
