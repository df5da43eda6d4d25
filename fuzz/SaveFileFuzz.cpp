// Fuzzes the save-file reader. The first byte chooses the layer under attack: even, the rest is a whole save
// file; odd, the rest is a JSON payload that is sealed with the pass phrase first, so that the fuzzer
// reaches the record reader behind the cipher, which random bytes almost never get past.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/CipherUtils.h"
#include "engine/services/JsonRecord.h"
#include "game/data/EncryptedFile.h"
#include "game/data/User.h"

namespace {

constexpr const char* PASS = "fuzz";

std::string Sealed(const std::string& payload) {
    const std::vector<uint8_t> block = engine::CipherUtils::EncryptStringToBytes(payload, PASS);
    Stackfall::EncryptedFile::Header header;
    header.dataSize = static_cast<int32_t>(block.size());
    std::ostringstream out(std::ios::binary);
    header.Write(out);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream in((data[0] & 1) ? Sealed(rest) : rest, std::ios::binary);
    const std::optional<Stackfall::User> user =
        Stackfall::EncryptedFile::LoadFromStream<Stackfall::User>(in, PASS);
    if (user) {
        // Whatever loads must write back and load again to the same profile.
        const std::string json = engine::JsonRecord::ToJson(*user);
        Stackfall::User again;
        std::string error;
        if (!engine::JsonRecord::FromJson(again, json, error) || engine::JsonRecord::ToJson(again) != json) {
            __builtin_trap();
        }
    }
    return 0;
}
