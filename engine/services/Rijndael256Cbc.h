#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/services/Rijndael256.h"

namespace engine {

// Rijndael-256 in CBC mode with PKCS #7 padding to the 32-byte block: a payload that already fills whole
// blocks gets one full block of padding.
class Rijndael256Cbc {
public:
    static constexpr int BLOCK_SIZE = Rijndael256::BLOCK_SIZE;

    static std::vector<uint8_t> Encrypt(std::span<const uint8_t, Rijndael256::KEY_SIZE> key,
                                        std::span<const uint8_t, BLOCK_SIZE> iv,
                                        std::span<const uint8_t> plain);
    // Throws CryptoError for a ciphertext that is empty or not whole blocks, and for bad padding.
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t, Rijndael256::KEY_SIZE> key,
                                        std::span<const uint8_t, BLOCK_SIZE> iv,
                                        std::span<const uint8_t> cipher);

    // The ciphertext length for a payload of `plainLength` bytes.
    static size_t CipherLength(size_t plainLength) { return (plainLength / BLOCK_SIZE + 1) * BLOCK_SIZE; }
};

}  // namespace engine
