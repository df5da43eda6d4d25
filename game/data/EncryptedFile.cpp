/*
 * Writes and reads a text as an encrypted block behind a small header of two little-endian
 * integers. WriteEncrypted encrypts first, because the header must state the block's size before
 * the block follows. ReadDecryptedText goes the other way: it checks the header fields, compares
 * the size with what the stream still holds, reads the block and decrypts it. Failures in reading
 * come back as false with a message, while those in writing are thrown.
 */
#include "game/data/EncryptedFile.h"

#include <cstdio>
#include <vector>

#include "engine/services/CipherUtils.h"

namespace Stackfall {
namespace {

constexpr int32_t MIN_ENCRYPTED_BLOCK = 96;  // salt, IV and one cipher block
constexpr int32_t SALT_AND_IV = 64;
constexpr int32_t CIPHER_BLOCK = 32;
constexpr size_t CHUNK = 64 * 1024;

void PutLittleEndian(int32_t value, std::ostream& str) {
    const uint32_t bits = static_cast<uint32_t>(value);
    const char bytes[4] = {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
    str.write(bytes, 4);
}

// Widens each byte to uint32_t before shifting, so a high byte of 0x80 or more does not shift into
// a sign bit.
int32_t GetLittleEndian(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

bool ReadRawHeader(std::istream& str, int32_t& magic, int32_t& dataSize) {
    unsigned char raw[EncryptedFile::Header::SIZE];
    if (!str.read(reinterpret_cast<char*>(raw), sizeof(raw))) return false;
    magic = GetLittleEndian(raw);
    dataSize = GetLittleEndian(raw + 4);
    return true;
}

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

std::string Hex(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<uint32_t>(value));
    return text;
}

// None when the stream cannot seek; it is then read in chunks, so memory grows only with real data.
std::optional<uint64_t> BytesLeft(std::istream& str) {
    // Measures by seeking to the end and back, so the caller's read position is unchanged on
    // success.
    const std::streampos here = str.tellg();
    if (here == std::streampos(-1)) {
        str.clear();
        return std::nullopt;
    }
    str.seekg(0, std::ios::end);
    const std::streampos end = str.tellg();
    // seekg does nothing on a failed stream, so the state is cleared before going back to the
    // starting position.
    str.clear();
    str.seekg(here);
    if (end == std::streampos(-1) || end < here || !str) {
        str.clear();
        return std::nullopt;
    }
    return static_cast<uint64_t>(end - here);
}

// With a checked size the whole block is allocated at once; otherwise it grows by at most 64 KiB
// per read, so a header that claims far more than a short stream holds costs little memory.
bool ReadBlock(std::istream& str, size_t size, bool sizeChecked, std::vector<uint8_t>& block) {
    if (sizeChecked) {
        block.resize(size);
        str.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(size));
        return static_cast<size_t>(str.gcount()) == size;
    }
    while (block.size() < size) {
        const size_t want = std::min(CHUNK, size - block.size());
        const size_t had = block.size();
        block.resize(had + want);
        str.read(reinterpret_cast<char*>(block.data() + had), static_cast<std::streamsize>(want));
        // Cuts the chunk to what arrived, so the caller can report block.size() as the bytes
        // really read.
        block.resize(had + static_cast<size_t>(str.gcount()));
        if (static_cast<size_t>(str.gcount()) < want) return false;
    }
    return true;
}

}  // namespace

void EncryptedFile::Header::Write(std::ostream& str) const {
    PutLittleEndian(ver, str);
    PutLittleEndian(dataSize, str);
}

std::optional<EncryptedFile::Header> EncryptedFile::Header::Read(std::istream& str) {
    int32_t magic = 0;
    int32_t size = 0;
    if (!ReadRawHeader(str, magic, size) || magic != FILE_MAGIC || size <= 0) return std::nullopt;
    Header header;
    // ver keeps its default, which the check above has shown equal to the magic word read.
    header.dataSize = size;
    return header;
}

void EncryptedFile::WriteEncrypted(const std::string& text, std::ostream& str, const std::string& password) {
    const std::vector<uint8_t> block = engine::CipherUtils::EncryptStringToBytes(text, password);
    // dataSize is a signed 32-bit field; a larger block would not survive the cast below.
    if (block.size() > static_cast<size_t>(INT32_MAX))
        throw std::length_error("record too large for a save file");
    Header header;
    header.dataSize = static_cast<int32_t>(block.size());
    header.Write(str);
    str.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
    // A failed write leaves the stream failed, so one test here covers both the header and the
    // block.
    if (!str) throw std::runtime_error("the stream could not be written");
}

// Every size in the header is checked against the data before anything is allocated for it.
bool EncryptedFile::ReadDecryptedText(std::istream& str, const std::string& password, std::string& text,
                                      std::string& error) {
    int32_t magic = 0;
    int32_t size = 0;
    if (!ReadRawHeader(str, magic, size)) return Fail(error, "the file ends inside its 8-byte header");
    if (magic != Header::FILE_MAGIC) return Fail(error, "bad magic word " + Hex(magic) + ", not a save file");
    if (size <= 0) return Fail(error, "data size " + std::to_string(size) + " is not positive");
    if (size < MIN_ENCRYPTED_BLOCK) {
        return Fail(error, "encrypted block of " + std::to_string(size) + " bytes is shorter than 96 bytes");
    }
    // A size of 96 leaves 32 bytes of ciphertext and passes; 100 leaves 36 and is refused.
    if ((size - SALT_AND_IV) % CIPHER_BLOCK != 0) {
        return Fail(error,
                    "ciphertext of " + std::to_string(size - SALT_AND_IV) + " bytes is not a multiple of 32");
    }
    const std::optional<uint64_t> left = BytesLeft(str);
    // Without a known length this test is skipped, and ReadBlock finds a short stream instead.
    if (left && static_cast<uint64_t>(size) > *left) {
        return Fail(error, "data size " + std::to_string(size) + " is larger than the " +
                               std::to_string(*left) + " bytes left in the file");
    }
    std::vector<uint8_t> block;
    if (!ReadBlock(str, static_cast<size_t>(size), left.has_value(), block)) {
        return Fail(error, "the file ends after " + std::to_string(block.size()) + " of the " +
                               std::to_string(size) + " bytes of its encrypted block");
    }
    try {
        text = engine::CipherUtils::DecryptStringFromBytes(block, password);
    } catch (const std::exception& e) {
        return Fail(error, e.what());
    }
    return true;
}

}  // namespace Stackfall
