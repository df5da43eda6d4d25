/*
 * Checks when the app saves, how a failed save is reported and what start-up tidies away. Start
 * points the app at a folder and activates it; pause and quit events then trigger the saves, and
 * the captured log and the files on disk show the result. Error counts are running totals over a
 * test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "game/app/GameApp.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::LogLevel;
using Stackfall::GameApp;
using Stackfall::User;

// A root with an empty content database over a data folder of the test's choosing.
class GameAppSaveTest : public stackfall_test::RuntimeFixture {
protected:
    ~GameAppSaveTest() override { Application::ClearPersistentDataPathOverride(); }

    GameApp* Start(const fs::path& dataFolder) {
        // Has to come before activation, because start-up already works on this folder.
        Application::SetPersistentDataPath(dataFolder);
        engine::GameObject* go = Make("root");
        go->SetActive(false);
        GameApp* app = go->AddComponent<GameApp>();
        app->data = std::make_shared<Stackfall::GameDatabase>();
        go->SetActive(true);
        return app;
    }
    int Errors() const { return log.Count(LogLevel::Error); }

    stackfall_test::TempDir dir;
};

TEST_F(GameAppSaveTest, EachFailedSaveIsOneErrorLineWithTheFileAndTheReason) {
    // A regular file stands where a directory is needed, so every path below it fails with
    // ENOTDIR. Unlike removed permissions, this also fails for a privileged user.
    std::ofstream(dir.path() / "plain") << "x";
    const fs::path folder = dir.path() / "plain" / "data";
    GameApp* app = Start(folder);
    ASSERT_NE(app->user(), nullptr);
    EXPECT_EQ(Errors(), 0);

    Application::SendPause(true);
    ASSERT_EQ(Errors(), 1);
    EXPECT_FALSE(app->exitSaveFailed());  // a failed pause save is not the run's end
    // Only entering the pause saves; resuming adds no attempt and so no error.
    Application::SendPause(false);
    EXPECT_EQ(Errors(), 1);

    Application::SendQuit();
    ASSERT_EQ(Errors(), 2);
    EXPECT_TRUE(app->exitSaveFailed());
    for (const engine::LogEntry& entry : log.entries()) {
        if (entry.level != LogLevel::Error) continue;
        EXPECT_NE(entry.message.find((folder / User::DEFAULT_USER_FILE_PATH).string()), std::string::npos)
            << entry.message;
        EXPECT_NE(entry.message.find(std::strerror(ENOTDIR)), std::string::npos) << entry.message;
        // The first line break is also the last character, so the entry is exactly one line.
        EXPECT_EQ(entry.message.find('\n'), entry.message.size() - 1) << entry.message;
    }
    runtime.reset();  // ended already: no further attempt, no further line
    EXPECT_EQ(Errors(), 2);
}

TEST_F(GameAppSaveTest, StartUpClearsInterruptedSavesAndAUsableFolderSavesAtExit) {
    const fs::path stray = dir.path() / "settings.data.tmp-k3Jx9Q";
    // The names differ only after the dash, six mixed characters against four letters, and just
    // the first is treated as an interrupted save.
    const fs::path notOurs = dir.path() / "settings.data.tmp-mine";
    std::ofstream(stray) << "half a save";
    std::ofstream(notOurs) << "x";
    GameApp* app = Start(dir.path());
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_TRUE(fs::exists(notOurs));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, stray.string()));

    app->user()->coins = 31;
    Application::SendQuit();
    EXPECT_FALSE(app->exitSaveFailed());
    EXPECT_EQ(Errors(), 0);
    // Read back from disk, so the value proves that the file was written.
    EXPECT_EQ(User::LoadSettings((dir.path() / User::DEFAULT_USER_FILE_PATH).string()).coins, 31);
}

}  // namespace
