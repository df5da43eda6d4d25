/*
 * Checks the encrypted file format and the way such files are saved and loaded. A file is an
 * 8-byte header, 64 further bytes and then the padded JSON text in blocks of 32. Most tests save a
 * small note into memory, change chosen bytes and load the result, expecting one logged error with
 * its reason and an untouched target object. The others work in a temporary folder and check that
 * a save that fails or is killed leaves the earlier file as it was.
 */
#include "game/data/EncryptedFile.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace {

using Stackfall::EncryptedFile;
namespace fs = std::filesystem;

constexpr const char* PASS = "test pass phrase";

struct Note {
    std::string s;
    int n = 7;
    bool flag = true;

    // The fields are written in this order. The texts with an empty string are 26 bytes long, on
    // which the payload sizes of the tests are built.
    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"s", &Note::s}, engine::JsonField{"n", &Note::n},
                          engine::JsonField{"flag", &Note::flag}};
    }
};

// A note whose JSON text ({"s":"...","n":7,"flag":true}) is exactly `length` bytes long.
Note NoteOfPayload(size_t length) {
    Note note;
    // `length` must be at least 26, or the unsigned subtraction wraps to a huge count. For 31 the
    // string gets 5 letters.
    note.s = std::string(length - std::string(R"({"s":"","n":7,"flag":true})").size(), 'x');
    return note;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Overwrites four bytes at `offset`, lowest byte first, as the header stores its size; the bytes
// must already exist. The unsigned cast lets -1 come out as four 0xff bytes.
void PutInt(std::string& bytes, size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = char(uint32_t(value) >> (8 * i));
}

// Root ignores file modes; without CAP_DAC_OVERRIDE (and friends) in the effective set it obeys them, so a
// read-only folder really is read-only for this test whoever runs it.
class ScopedFileModesObeyed {
public:
    // Keeps the present sets for the destructor and lowers only the effective one. The permitted
    // set stays as it is, which is what allows the capabilities to be raised again.
    ScopedFileModesObeyed() {
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // These three capabilities have numbers below 32, so their bits are in the first of the
        // two words.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[0].effective &= ~(1u << cap);
        syscall(SYS_capset, &header_, reduced);
    }
    ~ScopedFileModesObeyed() { syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

// Hands out its bytes but cannot seek, like a pipe.
class UnseekableBuffer : public std::streambuf {
public:
    // A plain streambuf fails each seek, so giving it a read area is enough. The area must point
    // into the member, because the parameter has been moved from.
    explicit UnseekableBuffer(std::string bytes) : bytes_(std::move(bytes)) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

private:
    std::string bytes_;
};

class EncryptedFileTest : public stackfall_test::RuntimeFixture {
protected:
    fs::path File(const std::string& name = "note.data") const { return dir.path() / name; }

    std::string SavedBytes(const Note& note) {
        std::ostringstream out(std::ios::binary);
        EncryptedFile::SaveToStream(note, out, PASS);
        return out.str();
    }

    // Loads with the same pass phrase that SavedBytes() uses, so a failure comes from the bytes
    // and not from the key, unless a test wrote them with another one.
    std::optional<Note> LoadBytes(const std::string& bytes) {
        std::istringstream in(bytes, std::ios::binary);
        return EncryptedFile::LoadFromStream<Note>(in, PASS);
    }

    // Clears the log first, so the count of one belongs to this load alone. The reason may be any
    // part of a message, which lets callers leave out the changing numbers.
    void ExpectLoggedFailure(const std::string& bytes, const std::string& reason) {
        log.Clear();
        EXPECT_FALSE(LoadBytes(bytes).has_value()) << reason;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << reason;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error decrypting from stream : ")) << reason;
        EXPECT_TRUE(log.Contains(reason))
            << "expected \"" << reason
            << "\" in: " << (log.entries().empty() ? "" : log.entries().back().message);
    }

    stackfall_test::TempDir dir;
};

TEST_F(EncryptedFileTest, HeaderIsMagicThenSizeLittleEndian) {
    EncryptedFile::Header header;
    EXPECT_EQ(header.ver, EncryptedFile::Header::FILE_MAGIC);
    EXPECT_EQ(header.dataSize, 0);
    // Four different bytes make a wrong byte order visible.
    header.dataSize = 0x01020304;
    std::ostringstream out;
    header.Write(out);
    EXPECT_EQ(out.str(), std::string("OVEN\x04\x03\x02\x01", 8));

    std::istringstream good(out.str());
    std::optional<EncryptedFile::Header> read = EncryptedFile::Header::Read(good);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dataSize, 0x01020304);
    // The lengths are given because a string built from a bare literal would end at the first zero
    // byte. The headers have a zero size, a negative size, a wrong magic word and a size cut
    // short.
    for (const std::string& bad : {std::string("OVEN\0\0\0\0", 8), std::string("OVEN\xff\xff\xff\xff", 8),
                                   std::string("OVEM\x04\x03\x02\x01", 8), std::string("OVEN\x04\x03", 6)}) {
        std::istringstream in(bad);
        EXPECT_FALSE(EncryptedFile::Header::Read(in));
    }
}

TEST_F(EncryptedFileTest, SizesFollowThePayload) {
    struct Case {
        size_t payload;
        size_t fileSize;
    };
    // Padding adds at least one byte and fills up to a multiple of 32: 31 becomes 32, but 32
    // becomes 64, and 64 becomes 96. The header and the 64 bytes before the text come on top, so a
    // payload of 32 gives 8 + 64 + 64 = 136.
    for (const Case& c :
         {Case{31, 8 + 64 + 32}, Case{32, 136}, Case{33, 8 + 64 + 64}, Case{64, 8 + 64 + 96}}) {
        const Note note = NoteOfPayload(c.payload);
        ASSERT_EQ(engine::JsonRecord::ToJson(note).size(), c.payload);
        const std::string bytes = SavedBytes(note);
        EXPECT_EQ(bytes.size(), c.fileSize) << c.payload;
        int32_t dataSize = 0;
        // Without the cast to uint8_t a byte of 0x80 or more would be sign-extended and spoil the
        // higher bytes.
        for (int i = 0; i < 4; ++i) dataSize |= int32_t(uint8_t(bytes[4 + i])) << (8 * i);
        // The size in the header counts all that follows it, but not the header's own 8 bytes.
        EXPECT_EQ(size_t(dataSize), c.fileSize - 8);
        std::optional<Note> back = LoadBytes(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->s, note.s);
    }
}

TEST_F(EncryptedFileTest, SavingTwiceGivesDifferentFilesThatLoadAlike) {
    Note note;
    note.s = "twice";
    note.n = -3;
    ASSERT_TRUE(EncryptedFile::SaveToFile(note, File("a").string(), PASS));
    ASSERT_TRUE(EncryptedFile::SaveToFile(note, File("b").string(), PASS));
    const std::string a = Read(File("a"));
    const std::string b = Read(File("b"));
    EXPECT_EQ(a.size(), b.size());
    // Note and pass phrase are the same, so the difference must come from something fresh in each
    // save.
    EXPECT_NE(a, b);
    for (const char* name : {"a", "b"}) {
        std::optional<Note> back = EncryptedFile::LoadFromFile<Note>(File(name).string(), PASS);
        ASSERT_TRUE(back);
        EXPECT_EQ(engine::JsonRecord::ToJson(*back), engine::JsonRecord::ToJson(note));
    }
}

TEST_F(EncryptedFileTest, DamagedFilesFailWithTheLoggedError) {
    // 40 bytes of text are padded to 64, so this file has 8 + 64 + 64 = 136 bytes, 128 of them
    // after the header.
    const std::string good = SavedBytes(NoteOfPayload(40));
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string zeroSize = good;
    PutInt(zeroSize, 4, 0);
    std::string negativeSize = good;
    PutInt(negativeSize, 4, -1);
    std::string hugeSize = good;
    // INT32_MAX - 31 is 2147483616, a multiple of 32, so only the comparison with the bytes left
    // can refuse it.
    PutInt(hugeSize, 4, INT32_MAX - 31);
    std::string shortBlock = good.substr(0, 8 + 64);
    // 64 agrees with the bytes left and is a multiple of 32; what it lacks is a block of text,
    // which makes 96 the least size.
    PutInt(shortBlock, 4, 64);
    std::string ragged = good;
    // 127 fits into the 128 bytes left and is above 96, so the check for whole blocks is the one
    // that must answer.
    PutInt(ragged, 4, int32_t(good.size() - 8 - 1));
    std::string badPadding = good;
    // Byte 136 - 33 = 103 ends the last block but one. Damage there has to show in the padding of
    // the final block, while the sizes stay right.
    badPadding[good.size() - 33] ^= 0x55;
    std::string wrongPass;
    {
        std::ostringstream out(std::ios::binary);
        EncryptedFile::SaveToStream(NoteOfPayload(40), out, "another pass phrase");
        wrongPass = out.str();
    }

    ExpectLoggedFailure(badMagic, "bad magic word");
    ExpectLoggedFailure(zeroSize, "data size 0 is not positive");
    ExpectLoggedFailure(negativeSize, "data size -1 is not positive");
    ExpectLoggedFailure(good.substr(0, 5), "ends inside its 8-byte header");
    ExpectLoggedFailure(good.substr(0, good.size() - 1), "is larger than the");
    // 40 bytes minus the header leave 32, the number named in the message.
    ExpectLoggedFailure(good.substr(0, 40), "is larger than the 32 bytes left");
    ExpectLoggedFailure(hugeSize, "is larger than the");
    ExpectLoggedFailure(shortBlock, "shorter than 96 bytes");
    ExpectLoggedFailure(ragged, "not a multiple of 32");
    ExpectLoggedFailure(badPadding, "bad padding");
    // A wrong key passes the padding check about once in 256 tries; then the text is not JSON.
    log.Clear();
    EXPECT_FALSE(LoadBytes(wrongPass).has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error decrypting from stream : "));
}

TEST_F(EncryptedFileTest, TrailingBytesAreIgnored) {
    Note note;
    note.s = "tail";
    // The size in the header decides where the data ends, so the 100 bytes behind it must be
    // neither read as data nor reported.
    std::optional<Note> back = LoadBytes(SavedBytes(note) + std::string(100, '\x5a'));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->s, "tail");
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(EncryptedFileTest, UnseekableStreamsReadTheSameWay) {
    const std::string good = SavedBytes(NoteOfPayload(100));
    UnseekableBuffer whole(good);
    std::istream wholeIn(&whole);
    EXPECT_TRUE(EncryptedFile::LoadFromStream<Note>(wholeIn, PASS));
    // A stream that can't seek doesn't tell its length beforehand. The shortage is found only
    // while reading, hence another message than for the cut files above.
    UnseekableBuffer cut(good.substr(0, good.size() - 10));
    std::istream cutIn(&cut);
    EXPECT_FALSE(EncryptedFile::LoadFromStream<Note>(cutIn, PASS));
    EXPECT_TRUE(log.Contains("the file ends after"));
}

TEST_F(EncryptedFileTest, FileNamesAppearInTheLoggedError) {
    // Four bytes end inside the header; the test needs just some failure to see the path in the
    // message.
    Write(File(), "OVEN");
    EXPECT_FALSE(EncryptedFile::LoadFromFile<Note>(File().string(), PASS));
    EXPECT_TRUE(log.Contains("Error decrypting from " + File().string() + " : "));
}

TEST_F(EncryptedFileTest, MissingFileLoadsNothingAndLogsNothing) {
    EXPECT_FALSE(EncryptedFile::LoadFromFile<Note>(File("absent").string(), PASS));
    EXPECT_TRUE(log.entries().empty());
    Note note;
    // Unlike LoadFromFile(), which returns nothing for a missing file, the call that fills an
    // existing object throws.
    EXPECT_THROW((void)EncryptedFile::LoadToFromFile(note, File("absent").string(), PASS),
                 std::runtime_error);
}

TEST_F(EncryptedFileTest, FailedLoadsLeaveTheCallersObjectUntouched) {
    Note source;
    source.s = "new";
    source.n = 1;
    const std::string good = SavedBytes(source);
    std::string badPadding = good;
    badPadding.back() ^= 1;
    // One input fails at the header and the other only after decryption, so the object has to stay
    // untouched on an early and on a late failure.
    for (const std::string& bytes : {good.substr(0, 4), badPadding}) {
        Note target;
        target.s = "mine";
        std::istringstream in(bytes, std::ios::binary);
        EXPECT_FALSE(EncryptedFile::LoadToFromStream(target, in, PASS));
        EXPECT_EQ(target.s, "mine");
    }
    Note target;
    // The saved flag is true, so starting from false shows that a successful load really writes
    // this field.
    target.flag = false;
    std::istringstream in(good, std::ios::binary);
    ASSERT_TRUE(EncryptedFile::LoadToFromStream(target, in, PASS));
    EXPECT_EQ(target.s, "new");
    EXPECT_TRUE(target.flag);
}

TEST_F(EncryptedFileTest, SavedFileIsPrivateAndNoTemporaryFileRemains) {
    ASSERT_TRUE(EncryptedFile::SaveToFile(Note{}, File().string(), PASS));
    // The second save replaces an existing file, so the checks cover both creating and replacing.
    ASSERT_TRUE(EncryptedFile::SaveToFile(Note{}, File().string(), PASS));
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // One entry in the folder is the saved file itself, so no temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(EncryptedFileTest, FailedSavesLeaveTheEarlierFileAsItWas) {
    Note first;
    first.s = "first";
    ASSERT_TRUE(EncryptedFile::SaveToFile(first, File().string(), PASS));
    const std::string before = Read(File());

    Note unwritable;
    // 0xc3 opens a two-byte character, but 0x28 can't be its second byte, so the text can't be
    // stored as JSON.
    unwritable.s = std::string("\xc3\x28", 2);  // not UTF-8
    EXPECT_FALSE(EncryptedFile::SaveToFile(unwritable, File().string(), PASS));
    EXPECT_FALSE(EncryptedFile::SaveToFile(first, (dir.path() / "no/such/folder/x").string(), PASS));
    {
        // Without write permission no temporary file can be created in the folder. The block ends
        // before the permission is given back, so the capabilities are restored on its exit.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        ScopedFileModesObeyed obeyed;
        Note second;
        second.s = "second";
        EXPECT_FALSE(EncryptedFile::SaveToFile(second, File().string(), PASS));
    }
    // Needed again for removing the folder's files; the directory can be listed either way.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(Read(File()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// The process dies after the new file is complete but before it replaces the old one.
TEST_F(EncryptedFileTest, KilledBeforeTheRenameLeavesTheEarlierFile) {
    Note first;
    first.s = "first";
    ASSERT_TRUE(EncryptedFile::SaveToFile(first, File().string(), PASS));
    const std::string before = Read(File());
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must see this test's folder
    // The block runs in a forked child, so the hook set there never reaches the parent. SIGKILL
    // can't be caught, so no destructor gets to tidy up.
    EXPECT_EXIT(
        {
            Stackfall::FileReplacer::SetBeforeRenameHook([] { std::raise(SIGKILL); });
            Note second;
            second.s = "second";
            (void)EncryptedFile::SaveToFile(second, File().string(), PASS);  // it never returns
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Read(File()), before);
    std::optional<Note> back = EncryptedFile::LoadFromFile<Note>(File().string(), PASS);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->s, "first");
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        temporaries += entry.path().filename().string().starts_with("note.data.tmp-") ? 1 : 0;
    }
    // The dead process couldn't delete its finished temporary file, so exactly one remains beside
    // the old file.
    EXPECT_EQ(temporaries, 1);
}

}  // namespace
