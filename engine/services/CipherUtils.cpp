/*
 * Encrypts and decrypts with a pass phrase; the text and Base64 forms only convert around
 * EncryptBytes and DecryptBytes. Each encryption draws a new salt and IV, derives the key from
 * pass phrase and salt, and stores both unencrypted before the ciphertext. Decryption takes them
 * back by position and derives the same key. The output records neither sizes nor iteration count,
 * so changing those constants makes existing data unreadable.
 */
#include "engine/services/CipherUtils.h"

#include <openssl/crypto.h>

#include "engine/services/Base64.h"
#include "engine/services/CryptoError.h"
#include "engine/services/Pbkdf2.h"
#include "engine/services/Rijndael256Cbc.h"
#include "engine/services/SecureRandom.h"

namespace engine {
namespace {

constexpr size_t KEY_BYTES = CipherUtils::Keysize / 8;

// Wipes the derived key however the call ends.
class DerivedKey {
public:
    DerivedKey(std::string_view passPhrase, std::span<const uint8_t> salt)
        : bytes_(Pbkdf2::HmacSha1(passPhrase, salt, CipherUtils::DerivationIterations, KEY_BYTES)) {}
    // OPENSSL_cleanse is used because a plain memset on memory about to be freed may be optimised
    // away.
    ~DerivedKey() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;

    // The view points into bytes_, so it must not outlive this object. Its fixed extent holds
    // because the constructor asks for exactly KEY_BYTES.
    std::span<const uint8_t, KEY_BYTES> span() const {
        return std::span<const uint8_t, KEY_BYTES>(bytes_.data(), KEY_BYTES);
    }

private:
    std::vector<uint8_t> bytes_;
};

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

size_t CipherUtils::EncryptedLength(size_t plainLength) {
    return SALT_SIZE + IV_SIZE + Rijndael256Cbc::CipherLength(plainLength);
}

// Gives 32 bytes for both salt and IV, so SALT_SIZE and IV_SIZE must both stay 32 to match it.
std::vector<uint8_t> CipherUtils::Generate256BitsOfRandomEntropy() {
    return SecureRandom::Bytes(32);
}

std::vector<uint8_t> CipherUtils::EncryptBytes(std::span<const uint8_t> dataBytes,
                                               std::string_view passPhrase) {
    // Salt and IV are drawn separately for each call, so the same text and pass phrase give
    // different output each time.
    const std::vector<uint8_t> salt = Generate256BitsOfRandomEntropy();
    const std::vector<uint8_t> iv = Generate256BitsOfRandomEntropy();
    const DerivedKey key(passPhrase, salt);
    const std::vector<uint8_t> cipherText =
        Rijndael256Cbc::Encrypt(key.span(), std::span<const uint8_t, IV_SIZE>(iv.data(), IV_SIZE), dataBytes);
    std::vector<uint8_t> out;
    out.reserve(salt.size() + iv.size() + cipherText.size());
    out.insert(out.end(), salt.begin(), salt.end());
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), cipherText.begin(), cipherText.end());
    return out;
}

std::vector<uint8_t> CipherUtils::EncryptStringToBytes(std::string_view plainText,
                                                       std::string_view passPhrase) {
    return EncryptBytes(AsBytes(plainText), passPhrase);
}

std::string CipherUtils::EncryptStringToBase64(std::string_view plainText, std::string_view passPhrase) {
    return Base64::Encode(EncryptStringToBytes(plainText, passPhrase));
}

std::string CipherUtils::EncryptBytesToBase64(std::span<const uint8_t> bytes, std::string_view passPhrase) {
    return Base64::Encode(EncryptBytes(bytes, passPhrase));
}

std::vector<uint8_t> CipherUtils::DecryptBytes(std::span<const uint8_t> input, std::string_view passPhrase) {
    // The fixed offsets below are undefined on shorter input, hence the check first. Exactly 64
    // bytes pass it and hand an empty ciphertext to Rijndael256Cbc::Decrypt.
    if (input.size() < SALT_SIZE + IV_SIZE) {
        throw CryptoError("encrypted data of " + std::to_string(input.size()) +
                          " bytes has no complete salt and IV");
    }
    const DerivedKey key(passPhrase, input.first(SALT_SIZE));
    return Rijndael256Cbc::Decrypt(key.span(),
                                   std::span<const uint8_t, IV_SIZE>(input.data() + SALT_SIZE, IV_SIZE),
                                   input.subspan(SALT_SIZE + IV_SIZE));
}

std::string CipherUtils::DecryptStringFromBytes(std::span<const uint8_t> input, std::string_view passPhrase) {
    const std::vector<uint8_t> plain = DecryptBytes(input, passPhrase);
    // The bytes are copied as they are, with no check that they form valid UTF-8.
    return std::string(plain.begin(), plain.end());
}

std::string CipherUtils::DecryptStringFromBase64(std::string_view cipherText, std::string_view passPhrase) {
    // The decoded vector is a temporary that lives until the end of this full expression, so the
    // span over it stays valid during the call. Bad Base64 throws before any key is derived.
    return DecryptStringFromBytes(Base64::Decode(cipherText), passPhrase);
}

std::vector<uint8_t> CipherUtils::DecryptBytesFromBase64(std::string_view cipherText,
                                                         std::string_view passPhrase) {
    return DecryptBytes(Base64::Decode(cipherText), passPhrase);
}

}  // namespace engine
