#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Password-based encryption of bytes and text: PBKDF2-HMAC-SHA1 key from the pass phrase's UTF-8 bytes and a
// fresh random salt, Rijndael-256 in CBC with a fresh random IV, output salt || IV || ciphertext.
// Failures (wrong pass phrase, damaged data, bad Base64) are thrown as CryptoError, never caught here.
class CipherUtils {
public:
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;
    static constexpr size_t SALT_SIZE = 32;
    static constexpr size_t IV_SIZE = 32;

    static std::vector<uint8_t> EncryptBytes(std::span<const uint8_t> dataBytes, std::string_view passPhrase);
    static std::vector<uint8_t> EncryptStringToBytes(std::string_view plainText, std::string_view passPhrase);
    static std::string EncryptStringToBase64(std::string_view plainText, std::string_view passPhrase);
    static std::string EncryptBytesToBase64(std::span<const uint8_t> bytes, std::string_view passPhrase);

    static std::vector<uint8_t> DecryptBytes(std::span<const uint8_t> cipherTextBytesWithSaltAndIv,
                                             std::string_view passPhrase);
    static std::string DecryptStringFromBytes(std::span<const uint8_t> cipherTextBytesWithSaltAndIv,
                                              std::string_view passPhrase);
    static std::string DecryptStringFromBase64(std::string_view cipherText, std::string_view passPhrase);
    static std::vector<uint8_t> DecryptBytesFromBase64(std::string_view cipherText,
                                                       std::string_view passPhrase);

    static std::vector<uint8_t> Generate256BitsOfRandomEntropy();

    // The encrypted block for a payload of `plainLength` bytes: salt, IV and the padded ciphertext.
    static size_t EncryptedLength(size_t plainLength);
};

}  // namespace engine
