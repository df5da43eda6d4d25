/*
 * Encrypts and decrypts byte payloads in chained 32-byte blocks. Encrypt pads the payload and XORs
 * each block with the ciphertext block before it, starting from the iv, before running the cipher;
 * Decrypt undoes this and strips the padding. The iv is not part of the output, so the caller must
 * keep it and hand the same one to Decrypt. Nothing is kept between calls.
 */
#include "engine/services/Rijndael256Cbc.h"

#include <algorithm>
#include <array>

#include "engine/services/CryptoError.h"

namespace engine {
namespace {

using Block = std::array<uint8_t, Rijndael256Cbc::BLOCK_SIZE>;

void XorInto(Block& block, const uint8_t* other) {
    for (size_t i = 0; i < block.size(); ++i) block[i] ^= other[i];
}

// Needs at least one whole block, which Decrypt's length check ensures.
size_t CheckedPaddingLength(const std::vector<uint8_t>& plain) {
    const uint8_t pad = plain.back();
    // Encrypt adds between 1 and 32 bytes, so other values cannot come from it; the upper limit
    // also keeps the start index below from wrapping under zero.
    if (pad == 0 || pad > Rijndael256Cbc::BLOCK_SIZE) throw CryptoError("bad padding");
    for (size_t i = plain.size() - pad; i < plain.size(); ++i) {
        if (plain[i] != pad) throw CryptoError("bad padding");
    }
    return pad;
}

}  // namespace

std::vector<uint8_t> Rijndael256Cbc::Encrypt(std::span<const uint8_t, Rijndael256::KEY_SIZE> key,
                                             std::span<const uint8_t, BLOCK_SIZE> iv,
                                             std::span<const uint8_t> plain) {
    const Rijndael256 cipher(key);
    const size_t length = CipherLength(plain.size());
    // From 1 to 32: 40 bytes give length 64 and pad 24, while 32 bytes give length 64 and pad 32.
    const uint8_t pad = static_cast<uint8_t>(length - plain.size());
    std::vector<uint8_t> out(length);
    Block chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    for (size_t offset = 0; offset < length; offset += BLOCK_SIZE) {
        Block block;
        for (size_t i = 0; i < BLOCK_SIZE; ++i) {
            block[i] = offset + i < plain.size() ? plain[offset + i] : pad;
        }
        XorInto(block, chain.data());
        // The result lands in chain, so it is both this block's output and the XOR input of the
        // next.
        cipher.EncryptBlock(block, chain);
        std::copy(chain.begin(), chain.end(), out.begin() + offset);
    }
    return out;
}

std::vector<uint8_t> Rijndael256Cbc::Decrypt(std::span<const uint8_t, Rijndael256::KEY_SIZE> key,
                                             std::span<const uint8_t, BLOCK_SIZE> iv,
                                             std::span<const uint8_t> cipherText) {
    if (cipherText.empty() || cipherText.size() % BLOCK_SIZE != 0) {
        throw CryptoError("ciphertext length " + std::to_string(cipherText.size()) +
                          " is not a positive multiple of 32");
    }
    const Rijndael256 cipher(key);
    std::vector<uint8_t> out(cipherText.size());
    const uint8_t* previous = iv.data();
    for (size_t offset = 0; offset < cipherText.size(); offset += BLOCK_SIZE) {
        Block block;
        cipher.DecryptBlock(std::span<const uint8_t, BLOCK_SIZE>(cipherText.data() + offset, BLOCK_SIZE),
                            block);
        XorInto(block, previous);
        std::copy(block.begin(), block.end(), out.begin() + offset);
        // Points into the caller's ciphertext, which stays unchanged because blocks are decrypted
        // into a separate buffer.
        previous = cipherText.data() + offset;
    }
    out.resize(out.size() - CheckedPaddingLength(out));
    return out;
}

}  // namespace engine
