/*
 * Checks the Rijndael cipher with a 32-byte block, twice the block size of AES, and the CBC mode
 * built on it. Known answers pin the bare block in both directions. The CBC tests build on that:
 * one ties the first block to a known answer, others run round trips around the block boundary,
 * and the last makes ciphertext by hand to reach the padding check. All keys, IVs and blocks are
 * 32 bytes and are passed as fixed-size spans.
 */
#include "engine/services/Rijndael256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/CryptoError.h"
#include "engine/services/Rijndael256Cbc.h"

namespace {

// Takes two digits per byte. An odd digit at the end is ignored, and `std::stoul` throws when a
// pair does not start with a hex digit.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : bytes) hex += {digits[b >> 4], digits[b & 15]};
    return hex;
}

// The three values are 64 hex digits each, that is 32 bytes, which the fixed-size spans in the
// tests rely on.
struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipher;
};

const KnownAnswer KNOWN_ANSWERS[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
};

TEST(Rijndael256Test, KnownAnswersEncryptAndDecrypt) {
    for (const KnownAnswer& vector : KNOWN_ANSWERS) {
        const std::vector<uint8_t> key = FromHex(vector.key);
        const std::vector<uint8_t> plain = FromHex(vector.plain);
        // The span is built from a bare pointer and a count, so the vector behind it must really
        // hold 32 bytes.
        const engine::Rijndael256 cipher(std::span<const uint8_t, 32>(key.data(), 32));
        std::vector<uint8_t> out(32);
        cipher.EncryptBlock(std::span<const uint8_t, 32>(plain.data(), 32),
                            std::span<uint8_t, 32>(out.data(), 32));
        EXPECT_EQ(ToHex(out), vector.cipher) << "key " << vector.key;
        // Reads from and writes to the same buffer, so `DecryptBlock` has to cope with input and
        // output being one.
        cipher.DecryptBlock(std::span<const uint8_t, 32>(out.data(), 32),
                            std::span<uint8_t, 32>(out.data(), 32));
        EXPECT_EQ(ToHex(out), vector.plain) << "key " << vector.key;
    }
}

class Rijndael256CbcTest : public ::testing::Test {
protected:
    // The key of the first known answer, so that the zero-IV test can compare with that answer's
    // ciphertext.
    std::vector<uint8_t> key = FromHex(KNOWN_ANSWERS[0].key);
    std::vector<uint8_t> iv = std::vector<uint8_t>(32, 0x5a);
    // Only a view of `key`; it stays valid as long as the vector is neither resized nor replaced.
    // `ivSpan` is bound to `iv` in the same way.
    std::span<const uint8_t, 32> keySpan() const { return std::span<const uint8_t, 32>(key.data(), 32); }
    std::span<const uint8_t, 32> ivSpan() const { return std::span<const uint8_t, 32>(iv.data(), 32); }
};

// A zero IV turns the first CBC block into the plain block cipher, which the known answer pins.
TEST_F(Rijndael256CbcTest, FirstBlockWithZeroIvIsTheBlockCipher) {
    const std::vector<uint8_t> zeroIv(32, 0);
    const std::vector<uint8_t> plain = FromHex(KNOWN_ANSWERS[0].plain);
    const std::vector<uint8_t> out =
        engine::Rijndael256Cbc::Encrypt(keySpan(), std::span<const uint8_t, 32>(zeroIv.data(), 32), plain);
    // The plaintext fills one block exactly, so a second block follows that holds nothing but
    // padding.
    ASSERT_EQ(out.size(), 64u);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(out.begin(), out.begin() + 32)), KNOWN_ANSWERS[0].cipher);
}

TEST_F(Rijndael256CbcTest, PaddingLengthsRoundTrip) {
    for (size_t length : {0u, 1u, 31u, 32u, 33u, 63u, 64u, 100u}) {
        std::vector<uint8_t> plain(length);
        // Neighbouring bytes differ (1, 8, 15 and so on), so a shifted or swapped part would not
        // pass for the original.
        for (size_t i = 0; i < length; ++i) plain[i] = uint8_t(i * 7 + 1);
        const std::vector<uint8_t> cipher = engine::Rijndael256Cbc::Encrypt(keySpan(), ivSpan(), plain);
        // There is always at least one byte of padding: 31 bytes give 32, 32 give 64 and 100 give
        // 128.
        EXPECT_EQ(cipher.size(), (length / 32 + 1) * 32) << length;
        EXPECT_EQ(engine::Rijndael256Cbc::Decrypt(keySpan(), ivSpan(), cipher), plain) << length;
    }
}

TEST_F(Rijndael256CbcTest, RejectsBadLengths) {
    // 40 bytes encrypt to 64, so `ragged` has 63 and is no whole number of blocks. Empty input is
    // refused too, because even an empty plaintext encrypts to one block.
    const std::vector<uint8_t> cipher =
        engine::Rijndael256Cbc::Encrypt(keySpan(), ivSpan(), std::vector<uint8_t>(40, 1));
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t> ragged(cipher.begin(), cipher.end() - 1);
    EXPECT_THROW(engine::Rijndael256Cbc::Decrypt(keySpan(), ivSpan(), empty), engine::CryptoError);
    EXPECT_THROW(engine::Rijndael256Cbc::Decrypt(keySpan(), ivSpan(), ragged), engine::CryptoError);
}

// One hand-made block per case, so the decrypted tail is exactly the padding under test.
TEST_F(Rijndael256CbcTest, ChecksEveryPaddingByte) {
    struct Case {
        uint8_t last;
        uint8_t beforeLast;
        bool valid;
        size_t plainLength;
    };
    // The last byte n has to lie between 1 and 32, and the last n bytes have to equal it. {2, 3}
    // fails because two padding bytes are claimed and the other one is 3. {1, 7} passes because
    // only the last byte is padding, which leaves 31. With 32 the whole block is padding and
    // nothing is left.
    const Case cases[] = {
        {0, 0, false, 0}, {33, 33, false, 0}, {255, 255, false, 0}, {2, 3, false, 0},
        {1, 7, true, 31}, {2, 2, true, 30},   {32, 32, true, 0},
    };
    const engine::Rijndael256 block(keySpan());
    for (const Case& c : cases) {
        // The filler 9 stands for plaintext. A padding length of 32 needs all 32 bytes to be 32,
        // so that case fills the block with it.
        std::vector<uint8_t> plain(32, c.last == 32 ? 32 : 9);
        plain[31] = c.last;
        plain[30] = c.beforeLast;
        // Does by hand what CBC does to a first block: XOR with the IV, then encrypt. `Decrypt`
        // therefore gets back exactly the bytes laid out above, padding included.
        for (size_t i = 0; i < 32; ++i) plain[i] ^= iv[i];
        std::vector<uint8_t> cipher(32);
        block.EncryptBlock(std::span<const uint8_t, 32>(plain.data(), 32),
                           std::span<uint8_t, 32>(cipher.data(), 32));
        if (c.valid) {
            EXPECT_EQ(engine::Rijndael256Cbc::Decrypt(keySpan(), ivSpan(), cipher).size(), c.plainLength);
        } else {
            EXPECT_THROW(engine::Rijndael256Cbc::Decrypt(keySpan(), ivSpan(), cipher), engine::CryptoError)
                << int(c.last);
        }
    }
}

}  // namespace
