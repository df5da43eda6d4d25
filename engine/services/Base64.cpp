/*
 * Converts bytes to Base64 text and back through OpenSSL's block functions, with size limits and
 * strict input checks applied before the library is called. Decoding also needs the padding count
 * from those checks, because the library's output length includes the zero bytes that padding
 * stands for.
 */
#include "engine/services/Base64.h"

#include <openssl/evp.h>

#include <climits>

#include "engine/services/CryptoError.h"

namespace engine {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock skips whitespace and treats "=" loosely; the strict form is checked here first.
size_t CheckedPadding(std::string_view text) {
    if (text.size() % 4 != 0) throw CryptoError("Base64 text length is not a multiple of 4");
    size_t padding = 0;
    // The length is a multiple of four here, so non-empty text has at least four characters and
    // size() - 2 is a valid index.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        // An "=" before the padding fails here too: "AB=C" has padding 0 and is refused at offset
        // 2.
        if (!IsAlphabet(text[i]))
            throw CryptoError("invalid Base64 character at offset " + std::to_string(i));
    }
    return padding;
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    // The library counts in int. Four characters come out for three bytes, so the input limit
    // keeps the output length within INT_MAX.
    if (bytes.size() > (INT_MAX / 4) * 3) throw CryptoError("too much data for Base64");
    // Five bytes need 4 * (7 / 3) = 8 characters. The zero the library writes after them falls on
    // the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() > INT_MAX) throw CryptoError("too much Base64 text");
    size_t padding = CheckedPadding(text);
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (written < 0) throw CryptoError("invalid Base64 text");
    // "TQ==" decodes to 3 bytes with padding 2, which leaves the one real byte.
    bytes.resize(static_cast<size_t>(written) - padding);
    return bytes;
}

}  // namespace engine
