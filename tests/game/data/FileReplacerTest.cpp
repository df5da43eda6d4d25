/*
 * Checks how a file is replaced as a whole: the new bytes go to a temporary file beside the
 * target, the old file may get a second name, and a rename puts the new one in place. KeepOldAs()
 * has to be called before Replace(); afterwards keptAs() or error() tells the outcome. Many tests
 * compare the full set of names in the folder, so a missing file and a leftover one both show. The
 * hook and the refusal of hard links are static switches shared by all replacers.
 */
#include "game/data/FileReplacer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Stackfall::FileReplacer;

class FileReplacerTest : public ::testing::Test {
protected:
    // A string and not a path, so that tests can append suffixes such as ".reset-1" directly.
    std::string Target() const { return (dir.path() / "settings.data").string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Lists folders and links as well as files, which the test of stray temporaries relies on.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename());
        return names;
    }

    stackfall_test::TempDir dir;
};

TEST_F(FileReplacerTest, KeepsTheOldFileUnderTheFirstFreeNameBeforeReplacingIt) {
    FileReplacer first(Target());
    first.KeepOldAs("reset");
    ASSERT_TRUE(first.Replace("one")) << first.error();
    EXPECT_EQ(first.keptAs(), "");  // nothing to keep yet

    // The first number is occupied by hand, so the next replacement has to move on to 2 and must
    // not overwrite it.
    Write(Target() + ".reset-1", "taken");
    FileReplacer second(Target());
    second.KeepOldAs("reset");
    ASSERT_TRUE(second.Replace("two")) << second.error();
    EXPECT_EQ(second.keptAs(), Target() + ".reset-2");
    EXPECT_EQ(Read(Target() + ".reset-2"), "one");
    EXPECT_EQ(Read(Target() + ".reset-1"), "taken");
    EXPECT_EQ(Read(Target()), "two");
    EXPECT_EQ(fs::hard_link_count(Target() + ".reset-2"), 1u);  // the link no longer shares the new file
    EXPECT_EQ(Names(),
              (std::set<std::string>{"settings.data", "settings.data.reset-1", "settings.data.reset-2"}));
}

TEST_F(FileReplacerTest, WithoutHardLinksTheOldFileIsKeptAsACopy) {
    Write(Target(), "old");
    Write(Target() + ".reset-1", "taken");
    FileReplacer::SetHardLinksRefused(true);
    FileReplacer file(Target());
    file.KeepOldAs("reset");
    const bool replaced = file.Replace("new");
    // Reset before the first assertion: a failing ASSERT returns from the test and would leave
    // links refused for the tests that follow.
    FileReplacer::SetHardLinksRefused(false);
    ASSERT_TRUE(replaced) << file.error();
    EXPECT_EQ(file.keptAs(), Target() + ".reset-2");
    // The content must match just as with a link; only the way it got there differs.
    EXPECT_EQ(Read(Target() + ".reset-2"), "old");
    EXPECT_EQ(Read(Target() + ".reset-1"), "taken");
    EXPECT_EQ(Read(Target()), "new");
    EXPECT_EQ(Names(),
              (std::set<std::string>{"settings.data", "settings.data.reset-1", "settings.data.reset-2"}));
}

TEST_F(FileReplacerTest, AFailureGivesTheSystemsReasonAndLeavesNothingBehind) {
    Write(dir.path() / "plain", "x");
    // The path treats a plain file as a folder, so the system answers ENOTDIR whoever runs the
    // test.
    FileReplacer underAFile((dir.path() / "plain" / "settings.data").string());
    EXPECT_FALSE(underAFile.Replace("bytes"));
    EXPECT_NE(underAFile.error().find(std::strerror(ENOTDIR)), std::string::npos) << underAFile.error();

    EXPECT_EQ(Names(), std::set<std::string>{"plain"});
}

// Killed after the new file is complete and the old one has its second name, before the rename.
TEST_F(FileReplacerTest, KilledBeforeTheRenameLeavesTheOldFileInBothPlaces) {
    Write(Target(), "old");
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must see this test's folder
    EXPECT_EXIT(
        {
            FileReplacer::SetBeforeRenameHook([] { std::raise(SIGKILL); });
            FileReplacer file(Target());
            file.KeepOldAs("reset");
            (void)file.Replace("new");  // never returns
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Read(Target()), "old");
    EXPECT_EQ(Read(Target() + ".reset-1"), "old");
    // The target, the kept name and the finished temporary file.
    ASSERT_EQ(Names().size(), 3u);

    // A later run can clear up what the killed process left: the temporary file goes, the target
    // and the kept file stay.
    const std::vector<std::string> removed = FileReplacer::RemoveStrayTemporaries(Target());
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_TRUE(fs::path(removed[0]).filename().string().starts_with("settings.data.tmp-")) << removed[0];
    EXPECT_EQ(Names(), (std::set<std::string>{"settings.data", "settings.data.reset-1"}));
}

TEST_F(FileReplacerTest, StrayTemporariesAreOnlyOurOwnPattern) {
    // A stray name is the target's own name, ".tmp-" and exactly six letters or digits. The others
    // break this rule in one place each, such as five or seven characters, an underscore or
    // another file's name.
    const std::set<std::string> ours = {"settings.data.tmp-Ab12Cd", "settings.data.tmp-000000"};
    const std::set<std::string> others = {"settings.data",
                                          "settings.data.reset-1",
                                          "settings.data.tmp-Ab12C",
                                          "settings.data.tmp-Ab12Cd7",
                                          "settings.data.tmp-Ab_2Cd",
                                          "other.data.tmp-Ab12Cd",
                                          "settings.data.tmp-",
                                          "xsettings.data.tmp-Ab12Cd"};
    for (const std::string& name : ours) Write(dir.path() / name, "x");
    for (const std::string& name : others) Write(dir.path() / name, "x");
    // "Folder" and "Linked" have six letters and fit the pattern, so only their type can save
    // them: just regular files may be removed.
    fs::create_directory(dir.path() / "settings.data.tmp-Folder");
    fs::create_symlink(dir.path() / "settings.data", dir.path() / "settings.data.tmp-Linked");

    std::set<std::string> removed;
    for (const std::string& path : FileReplacer::RemoveStrayTemporaries(Target()))
        removed.insert(fs::path(path).filename());
    EXPECT_EQ(removed, ours);
    std::set<std::string> left = others;
    left.insert({"settings.data.tmp-Folder", "settings.data.tmp-Linked"});
    EXPECT_EQ(Names(), left);
    // A folder that doesn't exist gives an empty list and not an exception.
    EXPECT_TRUE(
        FileReplacer::RemoveStrayTemporaries((dir.path() / "missing" / "settings.data").string()).empty());
}

}  // namespace
