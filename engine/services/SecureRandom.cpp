/*
 * Fills a vector with random bytes from OpenSGL's RAND_bytes, throwing instead of returning a
 * partly filled result.
 */
#include "engine/services/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

#include "engine/services/CryptoError.h"

namespace engine {

std::vector<uint8_t> SecureRandom::Bytes(size_t count) {
    // RAND_bytes takes an int, so a larger count would not survive the cast.
    if (count > INT_MAX) throw CryptoError("too many random bytes requested");
    std::vector<uint8_t> bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw CryptoError("the secure random generator failed");
    }
    return bytes;
}

}  // namespace engine
