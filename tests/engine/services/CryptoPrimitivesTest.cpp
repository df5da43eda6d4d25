/*
 * Pins key derivation, Base64 and random bytes to published vectors and to rules for odd input.
 * The calls under test are independent of one another, so the tests need no fixture. Two small
 * helpers turn text into bytes and bytes into the hex form in which the derived keys are listed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/services/Base64.h"
#include "engine/services/CryptoError.h"
#include "engine/services/Pbkdf2.h"
#include "engine/services/SecureRandom.h"

namespace {

// Writes the high half of a byte first and uses lower-case digits; the expected keys are compared
// as strings and have to match in both.
std::string ToHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : bytes) hex += {digits[b >> 4], digits[b & 15]};
    return hex;
}

// Copies the characters as they are. A zero byte survives when the view comes from a
// `std::string`, but a plain C string ends at its first one.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

struct Pbkdf2Vector {
    // Held as `std::string`, like the salt, so that a zero byte can stand in the middle.
    std::string password;
    std::string salt;
    int iterations;
    size_t length;
    const char* key;
};

// RFC 6070, without the 16777216-iteration case.
TEST(Pbkdf2Test, Rfc6070Vectors) {
    // The 25-byte key is longer than one 20-byte SHA-1 result, so a second block has to be derived
    // and cut to 5 bytes. The last case gives the lengths 9 and 5 explicitly, because a string
    // built from the literal alone would stop at its `\0`.
    const Pbkdf2Vector vectors[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Pbkdf2Vector& v : vectors) {
        EXPECT_EQ(ToHex(engine::Pbkdf2::HmacSha1(v.password, Bytes(v.salt), v.iterations, v.length)), v.key)
            << v.password << " / " << v.iterations;
    }
}

TEST(Base64Test, Rfc4648VectorsRoundTrip) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(engine::Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(engine::Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
    // These bytes encode to both `/` and `+`, which tells the standard alphabet from the URL
    // variant.
    const std::vector<uint8_t> binary = {0x00, 0xff, 0xfe, 0x80, 0x7f};
    EXPECT_EQ(engine::Base64::Encode(binary), "AP/+gH8=");
}

TEST(Base64Test, RejectsMalformedText) {
    // Decoding is strict: missing padding, spaces, line breaks and foreign characters are refused.
    // "Zg==Zg==" is two valid groups in a row, but padding may only end the text.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm 9", "Zm9*", "=Zm9", "Zg==Zg==", "Zm=v"}) {
        EXPECT_THROW(engine::Base64::Decode(bad), engine::CryptoError) << bad;
    }
}

TEST(SecureRandomTest, DrawsFreshBytes) {
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < 8; ++i) seen.insert(engine::SecureRandom::Bytes(32));
    // The set drops duplicates, so a size of 8 means that no two draws were equal.
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_TRUE(engine::SecureRandom::Bytes(0).empty());
}

}  // namespace
