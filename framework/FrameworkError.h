#pragma once

#include <stdexcept>
#include <string>

namespace OrvexGameUtils {

// Raised on misuse of the state machine or a pool; the message is fixed per misuse.
class FrameworkError : public std::runtime_error {
public:
    explicit FrameworkError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace OrvexGameUtils
