#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// RFC 4648 Base64, standard alphabet, "=" padding, no line breaks.
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // Throws CryptoError for a length that is not a multiple of four, a character outside the alphabet or
    // misplaced padding.
    static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace engine
