/*
 * Checks pass-phrase encryption of text and bytes: the layout of the result, the round trips with
 * and without Base64, and the errors for damaged input. The result is a 32-byte salt, a 32-byte IV
 * and then ciphertext in 32-byte blocks. Decryption takes salt and IV from the data itself, so the
 * pass phrase is all a caller has to keep. Failures arrive as `CryptoError`.
 */
#include "engine/services/CipherUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/CryptoError.h"

namespace {

using engine::CipherUtils;

constexpr const char* PASS = "correct horse";

TEST(CipherUtilsTest, LayoutIsSaltIvCiphertextAndEachCallIsFresh) {
    // The lengths sit around the block boundary. 31 characters fit one padded block and give 96
    // bytes, 32 need a second block just for padding and give 128, and 520 take 17 blocks and give
    // 608.
    for (size_t length : {0u, 31u, 32u, 33u, 520u}) {
        const std::string text(length, 'x');
        const std::vector<uint8_t> a = CipherUtils::EncryptStringToBytes(text, PASS);
        const std::vector<uint8_t> b = CipherUtils::EncryptStringToBytes(text, PASS);
        EXPECT_EQ(a.size(), 64 + 32 * (length / 32 + 1)) << length;
        EXPECT_EQ(a.size(), CipherUtils::EncryptedLength(length));
        // Compares the two salts, then the two IVs, then the salt with the IV of the same result,
        // so neither is fixed and one is not a copy of the other.
        EXPECT_NE(std::vector<uint8_t>(a.begin(), a.begin() + 32),
                  std::vector<uint8_t>(b.begin(), b.begin() + 32));
        EXPECT_NE(std::vector<uint8_t>(a.begin() + 32, a.begin() + 64),
                  std::vector<uint8_t>(b.begin() + 32, b.begin() + 64));
        EXPECT_NE(std::vector<uint8_t>(a.begin(), a.begin() + 32),
                  std::vector<uint8_t>(a.begin() + 32, a.begin() + 64));
        EXPECT_EQ(CipherUtils::DecryptStringFromBytes(a, PASS), text);
        EXPECT_EQ(CipherUtils::DecryptStringFromBytes(b, PASS), text);
    }
}

TEST(CipherUtilsTest, Base64FormsRoundTrip) {
    const std::string text = "{\"name\":\"Åsa\"}";
    const std::string encoded = CipherUtils::EncryptStringToBase64(text, PASS);
    // The encoded text comes out as a single line.
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(CipherUtils::DecryptStringFromBase64(encoded, PASS), text);
    // The 0 and the 255 show that the byte form is not handled as text.
    const std::vector<uint8_t> bytes = {0, 1, 2, 255};
    EXPECT_EQ(CipherUtils::DecryptBytesFromBase64(CipherUtils::EncryptBytesToBase64(bytes, PASS), PASS),
              bytes);
}

TEST(CipherUtilsTest, FailuresReachTheCaller) {
    const std::vector<uint8_t> good = CipherUtils::EncryptStringToBytes(std::string(100, 'q'), PASS);
    // 63 bytes end one short of salt and IV. 64 hold both but no ciphertext, and even an empty
    // text encrypts to one block.
    const std::vector<uint8_t> noIv(good.begin(), good.begin() + 63);
    const std::vector<uint8_t> noCipher(good.begin(), good.begin() + 64);
    // 100 characters are padded to four blocks. Without the last, the data still has a valid
    // length but ends in 'q', which is 113 and no possible padding length, so this fails on every
    // run.
    const std::vector<uint8_t> cut(good.begin(), good.end() - 32);
    // Flipping a bit of the next-to-last block flips the same bit of the padding byte, so the padding can
    // never pass; garbling the last block instead would pass by chance about once in 256 runs.
    std::vector<uint8_t> altered = good;
    // The padding byte here is 28 (0x1c), as 100 + 28 = 128. The flipped bit turns it into 0x5c,
    // which is 92 and more than a block holds.
    altered[good.size() - 1 - 32] ^= 0x40;
    EXPECT_THROW(CipherUtils::DecryptBytes(noIv, PASS), engine::CryptoError);
    EXPECT_THROW(CipherUtils::DecryptBytes(noCipher, PASS), engine::CryptoError);
    EXPECT_THROW(CipherUtils::DecryptBytes(cut, PASS), engine::CryptoError);
    EXPECT_THROW(CipherUtils::DecryptBytes(altered, PASS), engine::CryptoError);
    EXPECT_THROW(CipherUtils::DecryptStringFromBase64("not base64!", PASS), engine::CryptoError);
}

// CBC padding can pass by chance with a wrong key (about 1 in 256), so the check is over several salts.
TEST(CipherUtilsTest, WrongPassPhraseNeverYieldsThePlaintext) {
    const std::string text = "{\"coins\":12345}";
    for (int i = 0; i < 16; ++i) {
        const std::vector<uint8_t> bytes = CipherUtils::EncryptStringToBytes(text, PASS);
        // Both endings are accepted: an exception when the padding does not fit, or some other
        // text when it happens to.
        try {
            EXPECT_NE(CipherUtils::DecryptStringFromBytes(bytes, "incorrect horse"), text);
        } catch (const engine::CryptoError&) {
        }
    }
}

}  // namespace
