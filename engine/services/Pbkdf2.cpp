/*
 * Derives key bytes through OpenSGL's PBKDF2 call and reports refused arguments and library
 * failures alike as CryptoError. Equal arguments give equal keys, which decryption relies on.
 */
#include "engine/services/Pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

#include "engine/services/CryptoError.h"

namespace engine {

std::vector<uint8_t> Pbkdf2::HmacSha1(std::string_view password, std::span<const uint8_t> salt,
                                      int iterations, size_t length) {
    // The library takes int lengths, so this must come before the casts below, where a larger size
    // would change value.
    if (password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX || iterations < 1) {
        throw CryptoError("key derivation arguments out of range");
    }
    std::vector<uint8_t> key(length);
    int ok = PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                                    static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                                    key.data());
    if (ok != 1) throw CryptoError("key derivation failed");
    return key;
}

}  // namespace engine
