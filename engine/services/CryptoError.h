#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A cryptographic operation failed: bad input (damaged data, wrong pass phrase, bad Base64) or the library.
class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
