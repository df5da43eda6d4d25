/*
 * Runs the profile command's show and reset against a settings file in a temporary folder and
 * checks the exit code, the text on both streams and the files left behind. The fixture points the
 * application's data path at that folder before each test and takes it away afterwards. Profiles
 * are written and read back through User itself, with the pass phrase variable unset except where
 * a test sets it.
 */
#include "app/ProfileCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "game/data/User.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Stackfall::User;

class ProfileCommandTest : public ::testing::Test {
protected:
    // A pass phrase set in the surrounding shell would reach the saves and loads of these tests,
    // so it is removed first. The dir member is already built when this body runs.
    ProfileCommandTest() {
        unsetenv(User::PASS_PHRASE_VARIABLE);
        engine::Application::SetPersistentDataPath(dir.path());
    }
    // Runs before dir is destroyed, so the path override is gone before its folder object is. The
    // variable is unset again in case a test returned early while it was set.
    ~ProfileCommandTest() override {
        engine::Application::ClearPersistentDataPathOverride();
        unsetenv(User::PASS_PHRASE_VARIABLE);
    }

    int Run(const std::string& action) {
        out.str("");
        err.str("");
        return ProfileCommand(out, err).Run(action);
    }
    std::string Path() const { return (dir.path() / "settings.data").string(); }
    // Counts newline characters, so a message counts as one line only if it ends with a newline.
    static size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

    stackfall_test::TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ProfileCommandTest, ShowPrintsTheProfileAsIndentedJson) {
    User user;
    user.coins = 4242;
    user.AddWatchedVideoForProduct("skin_cyan", 2);
    ASSERT_TRUE(user.SaveSettings(Path()));
    EXPECT_EQ(Run("show"), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find("\n    \"coins\": 4242,\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"id\": \"skin_cyan\""), std::string::npos);
    EXPECT_EQ(out.str().find("kmDataLock"), std::string::npos);
}

TEST_F(ProfileCommandTest, ShowFailuresAreOneLineAndExitCodeOne) {
    EXPECT_EQ(Run("show"), 1);
    EXPECT_EQ(err.str(), "stackfall: no profile at " + Path() + "\n");

    // The length of 8 is passed because the text holds zero bytes; read as a plain C string it
    // would stop at the first one.
    std::ofstream(Path(), std::ios::binary) << std::string("OVEN\x60\0\0\0", 8) << std::string(96, 'x');
    EXPECT_EQ(Run("show"), 1);
    EXPECT_EQ(Lines(err.str()), 1u);
    EXPECT_NE(err.str().find("cannot read the profile at " + Path()), std::string::npos) << err.str();

    // Saves under one phrase and reads without it, so the file itself is sound but the command
    // cannot open it.
    setenv(User::PASS_PHRASE_VARIABLE, "some other phrase", 1);
    ASSERT_TRUE(User().SaveSettings(Path()));
    unsetenv(User::PASS_PHRASE_VARIABLE);
    EXPECT_EQ(Run("show"), 1);
    EXPECT_EQ(Lines(err.str()), 1u);
    EXPECT_NE(err.str().find("another pass phrase"), std::string::npos) << err.str();
    // The message may say that the phrase differs but must not print the phrase.
    EXPECT_EQ(err.str().find("some other phrase"), std::string::npos);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(fs::exists(Path()));  // show never moves or changes the file
}

TEST_F(ProfileCommandTest, ResetKeepsTheOldFileAside) {
    User user;
    user.coins = 99;
    ASSERT_TRUE(user.SaveSettings(Path()));
    // Read before the reset, since the copy kept aside must match the old file byte for byte.
    const std::string before = [&] {
        std::ifstream in(Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_EQ(Run("reset"), 0) << err.str();
    std::ifstream kept(Path() + ".reset-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), before);
    EXPECT_EQ(User::LoadSettings(Path()).coins, 0);
    EXPECT_NE(out.str().find("kept the old profile as " + Path() + ".reset-1"), std::string::npos);

    // The second reset keeps the profile written by the first one and takes the next number,
    // leaving .reset-1 in place.
    EXPECT_EQ(Run("reset"), 0);
    EXPECT_TRUE(fs::exists(Path() + ".reset-2"));
    fs::remove(Path());
    fs::remove(Path() + ".reset-1");
    fs::remove(Path() + ".reset-2");
    EXPECT_EQ(Run("reset"), 0);  // nothing to keep aside
    // The whole output is compared, which also shows that no line about a kept profile was
    // printed.
    EXPECT_EQ(out.str(), "wrote a fresh profile to " + Path() + "\n");
}

TEST_F(ProfileCommandTest, ResetClearsInterruptedSavesAndReportsAFailureWithItsReason) {
    const fs::path stray = dir.path() / "settings.data.tmp-Q1w2E3";
    std::ofstream(stray) << "half a save";
    EXPECT_EQ(Run("reset"), 0) << err.str();
    EXPECT_FALSE(fs::exists(stray));

    std::ofstream(dir.path() / "plain") << "x";
    const std::string unusable = (dir.path() / "plain" / "settings.data").string();
    // Reset is called directly with a path of its own, without the Run helper that clears the
    // streams. err needs no clearing as long as the reset above printed nothing there.
    out.str("");
    EXPECT_EQ(ProfileCommand(out, err).Reset(unusable), 1);
    EXPECT_EQ(Lines(err.str()), 1u);
    EXPECT_NE(err.str().find(unusable + ": "), std::string::npos) << err.str();
    // "plain" is a file used as a folder, which gives ENOTDIR. The text is taken from strerror
    // because its wording depends on the system.
    EXPECT_NE(err.str().find(std::strerror(ENOTDIR)), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
