#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace engine {

// Rijndael with a 256-bit block and a 256-bit key (14 rounds). Written here because the maintained crypto
// libraries offer only the 128-bit block of AES.
class Rijndael256 {
public:
    static constexpr int BLOCK_SIZE = 32;
    static constexpr int KEY_SIZE = 32;

    explicit Rijndael256(std::span<const uint8_t, KEY_SIZE> key);
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = delete;
    Rijndael256& operator=(const Rijndael256&) = delete;

    // `in` and `out` may be the same block.
    void EncryptBlock(std::span<const uint8_t, BLOCK_SIZE> in, std::span<uint8_t, BLOCK_SIZE> out) const;
    void DecryptBlock(std::span<const uint8_t, BLOCK_SIZE> in, std::span<uint8_t, BLOCK_SIZE> out) const;

private:
    static constexpr int COLUMNS = BLOCK_SIZE / 4;
    static constexpr int ROUNDS = 14;
    static constexpr int ROUND_KEY_WORDS = COLUMNS * (ROUNDS + 1);

    void ExpandKey(std::span<const uint8_t, KEY_SIZE> key);
    void PrepareDecryptionKeys();

    std::array<uint32_t, ROUND_KEY_WORDS> encryptKeys_{};
    std::array<uint32_t, ROUND_KEY_WORDS> decryptKeys_{};
};

}  // namespace engine
