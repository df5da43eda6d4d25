/*
 * Measures saving and loading a filled-in player profile through a real file, and the Rijndael-256
 * CBC cipher by itself on about one mebibyte. The profile benchmarks share TypicalProfile and each
 * keep their file in a ScratchFolder; the cipher benchmarks work in memory and report throughput,
 * which helps to tell cipher cost from the rest.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Rijndael256Cbc.h"
#include "game/data/User.h"

namespace {

// A profile some weeks into play: progress, power-ups, a dozen shop records, timers set.
Stackfall::User TypicalProfile() {
    Stackfall::User user;
    user.playerName = "Speedy";
    user.level = 23;
    user.coins = 18450;
    user.magnetCount = 4;
    user.superSpeedCount = 2;
    user.playerSkinName = "skin_knight_gold";
    user.dailyCheckInLastTimeTicks = 638412345678901234;
    user.dailyCheckInCurDay = 3;
    user.coinVideoAdLastWatchTicks = 638412300000000000;
    // The records vary: adsWatched cycles through 0 to 3, and records 0, 3, 6 and 9 count as
    // bought with coins.
    for (int i = 0; i < 12; ++i) {
        Stackfall::PurchasedProduct& record = user.FindOrAddPurchasedProduct("skin_" + std::to_string(i));
        record.adsWatched = i % 4;
        record.purchasedWithCoins = i % 3 == 0;
    }
    return user;
}

class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp replaces the six X characters in place, so the string must be writable and
        // afterwards holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "stackfall-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File() const { return (path_ / "settings.data").string(); }

private:
    std::filesystem::path path_;
};

void BM_SaveTypicalProfile(benchmark::State& state) {
    const Stackfall::User user = TypicalProfile();
    ScratchFolder folder;
    for (auto _ : state) benchmark::DoNotOptimize(user.SaveSettings(folder.File()));
}
BENCHMARK(BM_SaveTypicalProfile)->Unit(benchmark::kMillisecond);

void BM_LoadTypicalProfile(benchmark::State& state) {
    ScratchFolder folder;
    // The file is written once, before the loop, so only loading is timed.
    if (!TypicalProfile().SaveSettings(folder.File())) {
        state.SkipWithError("cannot write the profile to load");
        return;
    }
    // Consuming one field of the result keeps the load from being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(Stackfall::User::LoadSettings(folder.File()).coins);
}
BENCHMARK(BM_LoadTypicalProfile)->Unit(benchmark::kMillisecond);

constexpr size_t MEBIBYTE = 1 << 20;

void BM_Rijndael256CbcEncrypt1MiB(benchmark::State& state) {
    // Key and IV are 32 bytes each, as the fixed-size spans below require; a span of static extent
    // must be given exactly that count.
    const std::vector<uint8_t> key(32, 0x2b), iv(32, 0x11), plain(MEBIBYTE, 0x5a);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Rijndael256Cbc::Encrypt(std::span<const uint8_t, 32>(key.data(), 32),
                                                                 std::span<const uint8_t, 32>(iv.data(), 32),
                                                                 plain));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(MEBIBYTE));
}
BENCHMARK(BM_Rijndael256CbcEncrypt1MiB)->Unit(benchmark::kMillisecond);

void BM_Rijndael256CbcDecrypt1MiB(benchmark::State& state) {
    const std::vector<uint8_t> key(32, 0x2b), iv(32, 0x11);
    // One byte short of a mebibyte, so the input is not a whole number of 32-byte blocks: 32767
    // full ones and 31 bytes over. Encrypting happens once, outside the timing.
    const std::vector<uint8_t> cipher = engine::Rijndael256Cbc::Encrypt(
        std::span<const uint8_t, 32>(key.data(), 32), std::span<const uint8_t, 32>(iv.data(), 32),
        std::vector<uint8_t>(MEBIBYTE - 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Rijndael256Cbc::Decrypt(std::span<const uint8_t, 32>(key.data(), 32),
                                                                 std::span<const uint8_t, 32>(iv.data(), 32),
                                                                 cipher));
    }
    // Counts the ciphertext's own size, since that is what each pass reads, whatever length
    // Encrypt produced.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(cipher.size()));
}
BENCHMARK(BM_Rijndael256CbcDecrypt1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
