#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Bytes from OpenSSL's cryptographically secure generator; never the game's seeded engine::Random.
class SecureRandom {
public:
    // Throws CryptoError when the generator cannot deliver.
    static std::vector<uint8_t> Bytes(size_t count);
};

}  // namespace engine
