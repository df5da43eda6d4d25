/*
 * Turns the bytes of a RIFF WAVE file into a mono float clip. Load checks the size and reads the
 * file, then Parse walks the chunks, has ReadFormat validate the format and hands the sample bytes
 * to Decode. Decode relies on the checks in ReadFormat, so it must not be given a format that
 * failed them. Failures come back as null with a message in error.
 */
#include "engine/audio/WavLoader.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr int FORMAT_PCM = 1;
constexpr int FORMAT_FLOAT = 3;
constexpr int FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_CHANNELS = 8;
constexpr int MAX_SAMPLE_RATE = 384000;

// Reads little-endian, whatever the host's byte order; the caller makes sure four bytes exist at
// that offset. The top byte is widened to unsigned before the shift, as it could otherwise land in
// the sign bit of an int.
uint32_t U32(std::string_view s, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t U16(std::string_view s, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// One little-endian sample, scaled to -1..1.
float Sample(const unsigned char* p, int bits, bool isFloat) {
    switch (bits) {
        case 8:
            // Silence is 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit samples are unsigned
        case 16:
            return static_cast<float>(static_cast<int16_t>(p[0] | (p[1] << 8))) / 32768.0f;
        case 24: {
            int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
            // Extends the sign from bit 23: bytes FF FF FF read as 16777215 and become -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        // 32 bits, the one other width ReadFormat lets through.
        default: {
            const uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
            if (isFloat) {
                float f;
                // Copies the bit pattern; reading it through a cast pointer would break the
                // aliasing rules. Float samples are returned unscaled.
                std::memcpy(&f, &u, sizeof(f));
                return f;
            }
            return static_cast<float>(static_cast<int32_t>(u)) / 2147483648.0f;
        }
    }
}

}  // namespace

std::shared_ptr<AudioClip> WavLoader::Load(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = name + ": cannot be read (" + ec.message() + ")";
        return nullptr;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > MAX_FILE_BYTES) {
        error = name + ": " + std::to_string(size) + " bytes, more than the " +
                std::to_string(MAX_FILE_BYTES) + " a sound may have";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    // Also fails if the file has become shorter since its size was taken.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = name + ": cannot be read";
        return nullptr;
    }
    return Parse(name, bytes, error);
}

std::shared_ptr<AudioClip> WavLoader::Parse(const std::string& name, const std::vector<unsigned char>& bytes,
                                            std::string& error) {
    // A view into bytes, not a copy; data below points into it too, so bytes must stay unchanged
    // until Decode is done.
    const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The four bytes between the two marks hold the file's own size field, which is not consulted;
    // the real byte count rules.
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") {
        error = name + ": not a RIFF WAVE file";
        return nullptr;
    }
    Format format;
    bool haveFormat = false;
    std::string_view data;
    bool haveData = false;
    // Chunk sizes come from the file: each is checked against what is left before it is used.
    for (size_t at = 12; at + 8 <= file.size();) {
        const std::string_view id = file.substr(at, 4);
        const uint32_t size = U32(file, at + 4);
        // Subtracting cannot wrap, because the loop condition guarantees at + 8 <= file.size().
        if (size > file.size() - at - 8) {
            error = name + ": chunk \"" + std::string(id) + "\" claims " + std::to_string(size) +
                    " bytes, more than the file holds";
            return nullptr;
        }
        const std::string_view body = file.substr(at + 8, size);
        if (id == "fmt ") {
            std::string problem;
            if (!ReadFormat(body, format, problem)) {
                error = name + ": format chunk: " + problem;
                return nullptr;
            }
            haveFormat = true;
        } else if (id == "data") {
            // Decoded after the loop, so the format chunk may come before or after it. If a chunk
            // is repeated, the last one counts.
            data = body;
            haveData = true;
        }
        // A 5-byte chunk moves on by 8 + 5 + 1 = 14. If the final pad byte is absent, at passes
        // the end and the loop simply finishes.
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) {
        error = name + ": no format chunk";
        return nullptr;
    }
    if (!haveData) {
        error = name + ": no data chunk";
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, Decode(data, format), format.sampleRate);
}

// Fills f as it goes, even when it returns false, so f is usable only after true.
bool WavLoader::ReadFormat(std::string_view chunk, Format& f, std::string& problem) {
    if (chunk.size() < 16) {
        problem = std::to_string(chunk.size()) + " bytes, fewer than 16";
        return false;
    }
    f.tag = U16(chunk, 0);
    f.channels = U16(chunk, 2);
    // Capped before the cast to int: a rate of 4000000000 would turn negative, but becomes 384001
    // and is refused below.
    f.sampleRate = static_cast<int>(std::min<uint32_t>(U32(chunk, 4), MAX_SAMPLE_RATE + 1));
    f.blockAlign = U16(chunk, 12);
    f.bits = U16(chunk, 14);
    // The extensible form keeps the actual sample format in the first two bytes of its sub-format
    // field, at offset 24.
    if (f.tag == FORMAT_EXTENSIBLE && chunk.size() >= 26) f.tag = U16(chunk, 24);
    const bool bitsOk =
        f.tag == FORMAT_FLOAT ? f.bits == 32 : f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    if (f.tag != FORMAT_PCM && f.tag != FORMAT_FLOAT) {
        problem = "sample format " + std::to_string(f.tag) + " is neither integer PCM (1) nor float (3)";
    } else if (f.channels < 1 || f.channels > MAX_CHANNELS) {
        problem =
            std::to_string(f.channels) + " channels; 1 to " + std::to_string(MAX_CHANNELS) + " are read";
    } else if (f.sampleRate < 1 || f.sampleRate > MAX_SAMPLE_RATE) {
        problem = "sample rate out of 1 to " + std::to_string(MAX_SAMPLE_RATE);
    } else if (!bitsOk) {
        // The block size must agree with the other fields, e.g. 2 channels of 16 bits give 4. This
        // keeps Decode from dividing by zero or reading past a frame.
        problem = std::to_string(f.bits) + " bits a sample cannot be read in this format";
    } else if (f.blockAlign != f.channels * f.bits / 8) {
        problem = "block size " + std::to_string(f.blockAlign) + " does not match " +
                  std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
    } else {
        return true;
    }
    return false;
}

std::vector<float> WavLoader::Decode(std::string_view data, const Format& f) {
    const size_t frames = data.size() / static_cast<size_t>(f.blockAlign);  // a cut-off last frame is dropped
    const size_t bytesPerSample = static_cast<size_t>(f.bits / 8);
    std::vector<float> mono(frames);
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < f.channels; ++c) {
            // In 16-bit stereo, frame 3 of channel 1 starts at byte 3 * 4 + 1 * 2 = 14.
            sum += Sample(p + i * f.blockAlign + c * bytesPerSample, f.bits, f.tag == FORMAT_FLOAT);
        }
        // The average, not the sum, so two channels at 1 stay at 1.
        mono[i] = sum / static_cast<float>(f.channels);
    }
    return mono;
}

}  // namespace engine
