/*
 * Assembles WAV files in memory, byte by byte, and checks what the loader makes of them.
 * Well-formed ones must decode to mono floats between -1 and 1, whatever the sample format or
 * channel count. Malformed ones must give no clip and an error text naming the file and the
 * reason. The last test goes through real files on disk to cover reading, the size limit and a
 * missing file.
 */
#include "engine/audio/WavLoader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// RIFF numbers are little-endian: the low byte goes first, whatever the machine's own byte order.
void Put16(Bytes& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Copies exactly four characters without the terminating zero, so a tag must have at least four;
// "fmt " needs its trailing space.
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A RIFF WAVE file around the given sample bytes.
Bytes Wav(int tag, int channels, int rate, int bits, const Bytes& data, int blockAlign = -1) {
    // Header values are written as given, without checks, so the tests can also build headers that
    // no decoder should accept.
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    PutTag(b, "WAVE");
    PutTag(b, "LIST");  // a chunk to skip, of odd length: padded
    // The size says 3 but four bytes follow. A reader that does not round up to an even size would
    // look for the next tag one byte early.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, static_cast<uint16_t>(tag));
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    // A negative blockAlign means the matching value is computed, such as 2 * 16 / 8 = 4 for
    // 16-bit stereo; anything else is written unchanged to contradict the other fields.
    Put16(b, static_cast<uint16_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8));
    Put16(b, static_cast<uint16_t>(bits));
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(WavLoaderTest, SampleFormatsDecodeToMonoFloats) {
    Bytes float32;
    for (float f : {0.25f, -0.5f}) {
        uint32_t u;
        // Copies the float's bit pattern into an integer, as a cast would convert the value
        // instead.
        std::memcpy(&u, &f, 4);
        Put32(float32, u);
    }
    // Expected values are the raw sample over half its range. 16-bit 0x4000 is 16384 / 32768 = 0.5
    // and 0x8000 is -1. 8-bit samples are unsigned around 128, so 192 is 64 / 128 = 0.5. In the
    // cut-off case the third byte is half a sample and is dropped.
    struct Case {
        const char* what;
        Bytes file;
        std::vector<float> samples;
    } cases[] = {
        {"16-bit", Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x80}), {0.5f, -1.0f}},
        {"8-bit", Wav(1, 1, 8000, 8, {128, 192, 0}), {0.0f, 0.5f, -1.0f}},
        {"24-bit stereo", Wav(1, 2, 8000, 24, {0, 0, 0x40, 0, 0, 0xC0}), {0.0f}},  // 0.5 and -0.5 average out
        {"32-bit float", Wav(3, 1, 8000, 32, float32), {0.25f, -0.5f}},
        {"cut-off frame", Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00}), {0.5f}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = engine::WavLoader::Parse("t.wav", c.file, error);
        // Stops the test here on failure, because the checks below dereference the clip.
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->sampleRate(), 8000) << c.what;
        ASSERT_EQ(clip->samples().size(), c.samples.size()) << c.what;
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_FLOAT_EQ(clip->samples()[i], c.samples[i]) << c.what;
        // Length counts frames, not single samples: the stereo file holds two samples but lasts 1
        // / 8000 s.
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.samples.size()) / 8000.0f) << c.what;
    }
}

TEST(WavLoaderTest, BadFilesAreRefusedWithTheReason) {
    Bytes lying = Wav(1, 1, 8000, 16, {0, 0});
    // The file ends with four size bytes and two data bytes, so this is the size's lowest byte:
    // the claim becomes 255 instead of 2.
    lying[lying.size() - 6] = 0xFF;  // the data chunk now claims far more than is there
    Bytes noFormat = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // Apart from the first three, the cases carry no sample data and must fail on the format
    // fields alone. The last one says 2 bytes per block where 16-bit stereo takes 4.
    struct Case {
        Bytes file;
        const char* message;
    } cases[] = {
        {{'R', 'I', 'F', 'X'}, "not a RIFF WAVE file"},
        {lying, "more than the file holds"},
        {noFormat, "no format chunk"},
        {Wav(2, 1, 8000, 16, {}), "neither integer PCM"},
        {Wav(1, 0, 8000, 16, {}), "0 channels"},
        {Wav(1, 1, 0, 16, {}), "sample rate"},
        {Wav(1, 1, 8000, 12, {}), "12 bits"},
        {Wav(3, 1, 8000, 16, {}), "16 bits"},
        {Wav(1, 2, 8000, 16, {}, 2), "block size 2"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::WavLoader::Parse("bad.wav", c.file, error)) << c.message;
        EXPECT_NE(error.find("bad.wav: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(WavLoaderTest, FilesAreReadFromDiskAndOversizedOnesAreNotRead) {
    stackfall_test::TempDir dir;
    const auto good = dir.path() / "blip.wav";
    const Bytes bytes = Wav(1, 1, 22050, 16, {0x00, 0x40});
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string error;
    auto clip = engine::WavLoader::Load(good, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), good.string());

    const auto huge = dir.path() / "huge.wav";
    // resize_file needs an existing file. It then extends this one to a single byte over the limit
    // without the test writing that much data.
    std::ofstream(huge).put('R');
    std::filesystem::resize_file(huge, engine::WavLoader::MAX_FILE_BYTES + 1);
    EXPECT_FALSE(engine::WavLoader::Load(huge, error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
    EXPECT_FALSE(engine::WavLoader::Load(dir.path() / "missing.wav", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
