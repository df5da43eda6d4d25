// Every single-bit flip and every truncation of one valid save file must end in a profile or in none with the
// logged error: never a crash, a sanitizer report or an exception.
#include <sstream>

#include "game/data/EncryptedFile.h"
#include "game/data/User.h"
#include "support/RuntimeFixture.h"

namespace {

using Stackfall::EncryptedFile;
using Stackfall::User;

constexpr const char* PASS = "sweep";

class SaveFileCorruptionTest : public stackfall_test::RuntimeFixture {
protected:
    SaveFileCorruptionTest() {
        User user;
        user.coins = 250;
        user.FindOrAddPurchasedProduct("skin_red").purchasedWithCoins = true;
        std::ostringstream out(std::ios::binary);
        EncryptedFile::SaveToStream(user, out, PASS);
        sample = out.str();
    }

    // True for a profile; for none, checks that exactly the one error was logged.
    bool LoadsOrFailsCleanly(const std::string& bytes, const std::string& what) {
        log.Clear();
        std::istringstream in(bytes, std::ios::binary);
        std::optional<User> user = EncryptedFile::LoadFromStream<User>(in, PASS);
        if (user) return true;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error decrypting from stream : ")) << what;
        return false;
    }

    std::string sample;
};

TEST_F(SaveFileCorruptionTest, EveryBitFlip) {
    int loaded = 0;
    for (size_t byte = 0; byte < sample.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bytes = sample;
            bytes[byte] = char(bytes[byte] ^ (1 << bit));
            loaded += LoadsOrFailsCleanly(bytes, "flip " + std::to_string(byte) + "." + std::to_string(bit));
        }
    }
    // Flips in the header's size bytes, the salt and the final padding can never load; a few in the IV or the
    // first block may still make valid JSON (an unknown member name is ignored).
    EXPECT_LT(loaded, int(sample.size()));
}

TEST_F(SaveFileCorruptionTest, EveryTruncation) {
    for (size_t length = 0; length < sample.size(); ++length) {
        EXPECT_FALSE(LoadsOrFailsCleanly(sample.substr(0, length), "length " + std::to_string(length)))
            << length;
    }
    EXPECT_TRUE(LoadsOrFailsCleanly(sample, "whole"));
}

}  // namespace
