#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Small sound files for clips: RIFF WAVE with 8-, 16-, 24- or 32-bit integer or 32-bit float samples, any
// number of channels (mixed down to mono). Written here rather than taken from SDL because headless runs
// load the same clips and have no SDL.
class WavLoader {
public:
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;

    // Null with an error naming the file and what is wrong with it.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& error);
    // The clip is named name; errors begin with it.
    static std::shared_ptr<AudioClip> Parse(const std::string& name, const std::vector<unsigned char>& bytes,
                                            std::string& error);

private:
    struct Format {
        int tag = 0;
        int channels = 0;
        int sampleRate = 0;
        int blockAlign = 0;
        int bits = 0;
    };

    static bool ReadFormat(std::string_view chunk, Format& format, std::string& problem);
    static std::vector<float> Decode(std::string_view data, const Format& format);
};

}  // namespace engine
