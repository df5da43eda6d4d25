// The save file checked against a second, independent implementation of its format, written here from the
// format's description: the header laid out by hand, the key derived through OpenSSL's EVP_KDF interface
// (not the PKCS5 call the game uses), and CBC chaining and PKCS #7 padding coded afresh around the block
// cipher, whose own correctness the known-answer tests pin.
#include <openssl/core_names.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services/JsonRecord.h"
#include "engine/services/Rijndael256.h"
#include "game/data/User.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The phrase the game uses when its environment variable is unset, as the fixture makes sure it
// is. If the game's value changed, existing saves would no longer open and these tests would fail.
constexpr const char* DEFAULT_PASS_PHRASE = "kmDataLock456;]";

// Compared byte for byte, so member order, spacing and number formatting count. A new or reordered
// profile member changes this text, and a new one also changes the sizes asserted below.
const char* const FRESH_PROFILE_JSON =
    R"({"playerName":"Player","level":0,"coins":0,"superPowerCount":0,"superSpeedCount":0,"magnetCount":0,)"
    R"("bridgeProtectionCount":0,"soundOn":true,"musicOn":true,"loadSuccess":false,"playerSkinName":"",)"
    R"("playerFactionId":0,"dailyCheckInLastTimeTicks":0,"dailyCheckInCurDay":0,"interstitialLevelCount":0,)"
    R"("interstitialAdsWatched":0,"purchasedProducts":[],"coinVideoAdLastWatchTicks":0,"coinsSpentOnItems":0,)"
    R"("coinsSpentOnSkins":0,"coinsEarned":0,"coinsFromBonuses":0,"itemsPurchased":0,"purchasedItemsUsed":0,)"
    R"("pickedUpItemsUsed":0})";

// Runs PBKDF2 with HMAC-SHA1, 1000 rounds and a 32-byte result. The parameter array holds
// pointers, not copies, so the phrase, salt, round count and digest name must stay alive until the
// derive call returns.
Bytes DeriveKey(const std::string& passPhrase, const Bytes& salt) {
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "PBKDF2", nullptr);
    EVP_KDF_CTX* ctx = EVP_KDF_CTX_new(kdf);
    unsigned int iterations = 1000;
    char digest[] = "SHA1";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, const_cast<char*>(passPhrase.data()),
                                          passPhrase.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<uint8_t*>(salt.data()),
                                          salt.size()),
        OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iterations),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    Bytes key(32);
    const int ok = EVP_KDF_derive(ctx, key.data(), key.size(), params);
    EVP_KDF_CTX_free(ctx);
    EVP_KDF_free(kdf);
    EXPECT_EQ(ok, 1);
    return key;
}

std::span<const uint8_t, 32> Span32(const uint8_t* p) {
    return std::span<const uint8_t, 32>(p, 32);
}

// Lays out a whole file: four magic bytes, a four-byte size, salt, IV, ciphertext. Salt and IV
// come from the caller, so equal arguments give equal files.
std::string WriteIndependently(const std::string& json, const std::string& passPhrase, const Bytes& salt,
                               const Bytes& iv) {
    Bytes plain(json.begin(), json.end());
    // Padding runs from 1 to 32 bytes and is never zero: 520 bytes leave a remainder of 8 and get
    // 24, making 544, while 64 bytes get a full 32. The reader can therefore take the last byte as
    // the pad length.
    const uint8_t pad = uint8_t(32 - plain.size() % 32);
    plain.insert(plain.end(), pad, pad);
    const Bytes key = DeriveKey(passPhrase, salt);
    const engine::Rijndael256 block(Span32(key.data()));
    Bytes cipher(plain.size());
    // CBC: each plaintext block is XORed with the ciphertext block before it, the first with the
    // IV, so the blocks have to be encrypted in order.
    Bytes chain = iv;
    for (size_t at = 0; at < plain.size(); at += 32) {
        uint8_t mixed[32];
        for (int i = 0; i < 32; ++i) mixed[i] = plain[at + i] ^ chain[i];
        block.EncryptBlock(Span32(mixed), std::span<uint8_t, 32>(cipher.data() + at, 32));
        chain.assign(cipher.begin() + at, cipher.begin() + at + 32);
    }
    // The size leaves out the eight header bytes. For the fresh profile it is 32 + 32 + 544 = 608,
    // in a file of 616 bytes.
    const uint32_t size = uint32_t(salt.size() + iv.size() + cipher.size());
    std::string file = {'\x4f', '\x56', '\x45', '\x4e'};
    for (int i = 0; i < 4; ++i) file += char(size >> (8 * i));
    file.append(salt.begin(), salt.end());
    file.append(iv.begin(), iv.end());
    file.append(cipher.begin(), cipher.end());
    return file;
}

// The JSON text inside a save file, or a description of what is wrong with it.
std::string ReadIndependently(const std::string& file, const std::string& passPhrase) {
    if (file.size() < 8 || file.compare(0, 4, "OVEN") != 0) return "<bad magic>";
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= uint32_t(uint8_t(file[4 + i])) << (8 * i);
    // 96 is salt, IV and one cipher block, the least a padded payload can take. Testing it before
    // the subtraction keeps the unsigned size - 64 from wrapping, and it guarantees that
    // plain.back() below has a byte to read.
    if (size + 8 != file.size() || size < 96 || (size - 64) % 32 != 0) return "<bad size>";
    const Bytes salt(file.begin() + 8, file.begin() + 40);
    const Bytes iv(file.begin() + 40, file.begin() + 72);
    const Bytes key = DeriveKey(passPhrase, salt);
    const engine::Rijndael256 block(Span32(key.data()));
    std::string plain;
    const uint8_t* previous = iv.data();
    for (size_t at = 72; at < file.size(); at += 32) {
        const uint8_t* in = reinterpret_cast<const uint8_t*>(file.data()) + at;
        uint8_t out[32];
        block.DecryptBlock(Span32(in), std::span<uint8_t, 32>(out, 32));
        for (int i = 0; i < 32; ++i) plain += char(out[i] ^ previous[i]);
        previous = in;
    }
    const uint8_t pad = uint8_t(plain.back());
    // At least 32 bytes were decrypted, so a pad within this range cannot reach back past the
    // start of the text.
    if (pad < 1 || pad > 32) return "<bad padding>";
    for (size_t i = plain.size() - pad; i < plain.size(); ++i) {
        if (uint8_t(plain[i]) != pad) return "<bad padding>";
    }
    return plain.substr(0, plain.size() - pad);
}

// Gives repeatable salts and IVs. Values wrap at 256: Pattern(200) runs 200, 213, 226, 239, 252, 9
// and on.
Bytes Pattern(uint8_t start) {
    Bytes bytes(32);
    for (int i = 0; i < 32; ++i) bytes[i] = uint8_t(start + 13 * i);
    return bytes;
}

class SaveFileFormatTest : public stackfall_test::RuntimeFixture {
protected:
    // A pass phrase set in the surrounding environment would otherwise replace the default one and
    // make the independent reader fail.
    SaveFileFormatTest() { unsetenv(Stackfall::User::PASS_PHRASE_VARIABLE); }
    std::string Path() const { return (dir.path() / "settings.data").string(); }

    stackfall_test::TempDir dir;
};

TEST_F(SaveFileFormatTest, FreshProfileIsTheKnownJsonText) {
    const std::string json = engine::JsonRecord::ToJson(Stackfall::User());
    EXPECT_EQ(json, FRESH_PROFILE_JSON);
    EXPECT_EQ(json.size(), 520u);
}

TEST_F(SaveFileFormatTest, GameFileReadsBackIndependently) {
    Stackfall::User user;
    ASSERT_TRUE(user.SaveSettings(Path()));
    std::ifstream in(Path(), std::ios::binary);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(file.size(), 8u + 64u + 544u);
    EXPECT_EQ(ReadIndependently(file, DEFAULT_PASS_PHRASE), FRESH_PROFILE_JSON);

    // The second save replaces the first. Its expected text comes from the game's own serializer,
    // so this half checks the container and not the escaping of the name.
    user.playerName = "Ünïcødé \"racer\"";
    user.coins = 123456;
    user.dailyCheckInLastTimeTicks = 638400000000000000;
    user.FindOrAddPurchasedProduct("skin_red").adsWatched = 2;
    ASSERT_TRUE(user.SaveSettings(Path()));
    std::ifstream again(Path(), std::ios::binary);
    const std::string changed(std::istreambuf_iterator<char>(again), {});
    EXPECT_EQ(ReadIndependently(changed, DEFAULT_PASS_PHRASE), engine::JsonRecord::ToJson(user));
}

TEST_F(SaveFileFormatTest, IndependentFileLoadsIntoTheProfile) {
    // Leaves out members such as musicOn and superPowerCount, which must keep their defaults, and
    // adds futureMember, which must be skipped. The tick values exceed 2^53, so a parser that went
    // through double would change the last digits of 638412345678901234.
    const std::string json =
        R"({"playerName":"Ada","level":12,"coins":4321,"magnetCount":3,"soundOn":false,"playerSkinName":"Skin_Blue",)"
        R"("playerFactionId":5,"dailyCheckInLastTimeTicks":638412345678901234,"dailyCheckInCurDay":4,)"
        R"("purchasedProducts":[{"id":"skin_blue","adsWatched":1,"purchasedWithCoins":true},{"id":"pack_a",)"
        R"("adsWatched":3}],"coinVideoAdLastWatchTicks":638412345678900000,"futureMember":{"x":[1,2,3]},)"
        R"("pickedUpItemsUsed":9})";
    for (const Bytes& iv : {Pattern(1), Pattern(200)}) {
        const std::string file = WriteIndependently(json, DEFAULT_PASS_PHRASE, Pattern(77), iv);
        std::ofstream(Path(), std::ios::binary | std::ios::trunc) << file;
        const Stackfall::User user = Stackfall::User::LoadSettings(Path());
        // LoadSettings reports an unreadable file through the log and returns a fresh profile, so
        // an empty log shows that this one was accepted.
        EXPECT_EQ(log.entries().size(), 0u);
        EXPECT_EQ(user.playerName, "Ada");
        EXPECT_EQ(user.level, 12);
        EXPECT_EQ(user.coins, 4321);
        EXPECT_EQ(user.magnetCount, 3);
        EXPECT_FALSE(user.soundOn);
        EXPECT_TRUE(user.musicOn);  // missing: the default
        EXPECT_EQ(user.playerSkinName, "Skin_Blue");
        EXPECT_EQ(user.playerFactionId, 5);
        EXPECT_EQ(user.dailyCheckInLastTimeTicks, 638412345678901234);
        EXPECT_EQ(user.dailyCheckInCurDay, 4);
        ASSERT_EQ(user.purchasedProducts.size(), 2u);
        EXPECT_TRUE(user.purchasedProducts[0].purchasedWithCoins);
        EXPECT_EQ(user.purchasedProducts[1].id, "pack_a");
        EXPECT_EQ(user.purchasedProducts[1].adsWatched, 3);
        EXPECT_FALSE(user.purchasedProducts[1].purchasedWithCoins);
        EXPECT_EQ(user.coinVideoAdLastWatchTicks, 638412345678900000);
        EXPECT_EQ(user.pickedUpItemsUsed, 9);
        EXPECT_EQ(user.superPowerCount, 0);
    }
}

// Payloads that end exactly on a block boundary carry a whole block of padding in both implementations.
TEST_F(SaveFileFormatTest, BlockAlignedPayloadsAgree) {
    std::string json = R"({"playerName":""})";
    // Index 15 is just after the opening quote of the name. The object has 17 bytes so far, so 47
    // letters bring it to 64.
    json.insert(15, std::string(64 - json.size(), 'p'));
    ASSERT_EQ(json.size(), 64u);
    std::ofstream(Path(), std::ios::binary | std::ios::trunc)
        << WriteIndependently(json, DEFAULT_PASS_PHRASE, Pattern(3), Pattern(9));
    EXPECT_EQ(Stackfall::User::LoadSettings(Path()).playerName, std::string(47, 'p'));
    EXPECT_EQ(fs::file_size(Path()), 8u + 64u + 96u);
}

}  // namespace
