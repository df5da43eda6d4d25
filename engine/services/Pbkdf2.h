#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Password-based key derivation (RFC 2898) with HMAC-SHA1, from OpenSSL.
class Pbkdf2 {
public:
    // Throws CryptoError when the library fails.
    static std::vector<uint8_t> HmacSha1(std::string_view password, std::span<const uint8_t> salt,
                                         int iterations, size_t length);
};

}  // namespace engine
